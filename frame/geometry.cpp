/*
 * Geometry in degrees for positions on the field: angles are kept in [-180, 180] by one wrap
 * shared by Angle, Polar and the normalizers, headings are taken in the ground plane, and
 * elevation is the angle above it. Vector does the arithmetic that Polar, Line and Circle build
 * on, and Geometry converts between polar and Cartesian form and solves crossings, feet of
 * perpendiculars and tangents. The circle tests and the crossings of lines and circles use only x
 * and y and give their crossing points height 0.
 */
#include "geometry.h"

#include <cmath>

namespace {

double Square(double x)
{
    return x * x;
}

double DegToRad(double a)
{
    return PAI * a / 180;
}

double RadToDeg(double r)
{
    return r * 180 / PAI;
}

// Brings an angle into [-180, 180]; 180 and -180 both stay. The remainder is
// taken first so that huge or infinite values cannot keep the loops running;
// for every value the loops could finish, the result is the same.
double ToHalfTurn(double dAng)
{
    // fmod keeps the sign of its input, so each loop below moves at most one turn: 370 becomes 10,
    // 190 becomes -170, and 540 becomes 180 and stays there.
    dAng = std::fmod(dAng, 360.0);
    while (dAng > 180)
        dAng -= 360;
    while (dAng < -180)
        dAng += 360;
    return dAng;
}

// Heading in the ground plane, [-180, 180) with -180 on the negative x axis.
double XYHeading(double x, double y)
{
    // On the y axis atan would divide by zero, so the axis headings are given directly; the zero
    // vector counts as heading 0.
    if (x == 0) {
        if (y == 0)
            return 0;
        return y < 0 ? -90 : 90;
    }
    if (x > 0)
        return RadToDeg(std::atan(y / x));
    // Left of the y axis atan lands in the wrong half, so half a turn is added or taken away: (-1,
    // 1) gives -45 + 180 = 135, and (-1, -1) gives 45 - 180 = -135.
    if (y > 0)
        return RadToDeg(std::atan(y / x)) + 180;
    if (y < 0)
        return RadToDeg(std::atan(y / x)) - 180;
    // Only the negative x axis is left here.
    return -180;
}

}  // namespace

// ---- Angle ----

Angle::Angle(double dAng) : dAngle(ToHalfTurn(dAng)) {}

// The constructor already wraps its value, so this is needed only for a dAngle changed afterwards.
void Angle::ChangeTheAngleIn180(Angle& obj_Ang)
{
    obj_Ang.dAngle = ToHalfTurn(obj_Ang.dAngle);
}

Angle Angle::operator+(const Angle& obj_Ang) const
{
    // Every result goes through the constructor and is wrapped again: 170 plus 20 gives -170.
    return Angle(dAngle + obj_Ang.dAngle);
}

Angle Angle::operator-(const Angle& obj_Ang) const
{
    return Angle(dAngle - obj_Ang.dAngle);
}

Angle Angle::operator*(double dAng) const
{
    // Scaling wraps too: 100 times 2 gives -160.
    return Angle(dAngle * dAng);
}

Angle Angle::operator/(double dAng) const
{
    return Angle(dAngle / dAng);
}

std::ostream& operator<<(std::ostream& os, const Angle& obj_Ang)
{
    return os << obj_Ang.dAngle;
}

// ---- Polar ----

void Polar::SetPy(double v)
{
    // Only the two angle components are wrapped; the distance Px is stored as given.
    Py = ToHalfTurn(v);
}

void Polar::SetPz(double v)
{
    Pz = ToHalfTurn(v);
}

std::ostream& operator<<(std::ostream& os, const Polar& p)
{
    return os << "(" << p.Px << " " << p.Py << " " << p.Pz << ")";
}

// ---- Vector ----

double Vector::GetMod() const
{
    return std::sqrt(Square(Vx) + Square(Vy) + Square(Vz));
}

double Vector::GetXYAngle() const
{
    return XYHeading(Vx, Vy);
}

double Vector::GetZAngle() const
{
    const double m = GetMod();
    if (m == 0)
        return 0;
    // Elevation from asin lies in [-90, 90]; the zero vector has none and gets 0.
    return RadToDeg(std::asin(Vz / m));
}

void Vector::SetMod(double mod)
{
    const double m = GetMod();
    // A target length of 0 gives the zero vector; otherwise each axis is scaled by mod over the
    // current length, so (3, 4, 0) with 10 becomes (6, 8, 0) and a negative length reverses the
    // direction.
    if (mod == 0) {
        Vx = Vy = Vz = 0;
        return;
    }
    Vx = Vx / m * mod;
    Vy = Vy / m * mod;
    Vz = Vz / m * mod;
}

double Vector::DotMultiply(const Vector& vector1, const Vector& vector2)
{
    return vector1.Vx * vector2.Vx + vector1.Vy * vector2.Vy + vector1.Vz * vector2.Vz;
}

Vector Vector::TwoPointMakeVector(const Vector& sourcePos, const Vector& targetPos)
{
    return targetPos - sourcePos;
}

Vector Vector::DistAndDirectionMakeVector(double dDist, double dXYAngle, double dZAngle)
{
    const double h = DegToRad(dXYAngle);
    const double e = DegToRad(dZAngle);
    // Spherical to Cartesian with the elevation measured from the ground plane: distance 2,
    // heading 90, elevation 0 gives about (0, 2, 0).
    return Vector(dDist * std::cos(e) * std::cos(h), dDist * std::cos(e) * std::sin(h), dDist * std::sin(e));
}

bool Vector::IsVectorParallel(const Vector& vector) const
{
    // The cross product must be exactly zero in each axis; a zero vector passes against any
    // vector.
    return Vy * vector.Vz - Vz * vector.Vy == 0 && Vz * vector.Vx - Vx * vector.Vz == 0 &&
           Vx * vector.Vy - Vy * vector.Vx == 0;
}

bool Vector::IsPointBetweenSourceAndTarget(const Vector& vSource, const Vector& vTarget, const Vector& vPoint)
{
    auto strictlyBetween = [](double a, double b, double p) { return (a < p && p < b) || (b < p && p < a); };
    // Strict on both x and y and blind to z: when source and target share an x or a y coordinate,
    // no point lies between them.
    return strictlyBetween(vSource.Vx, vTarget.Vx, vPoint.Vx) && strictlyBetween(vSource.Vy, vTarget.Vy, vPoint.Vy);
}

Vector Vector::GetVerticalVector() const
{
    if (GetMod() == 0)
        return Vector();
    // A quarter turn counterclockwise in the ground plane, as a unit vector without height: (3, 0,
    // 5) gives about (0, 1, 0).
    const double a = DegToRad((Angle(90) + Angle(GetXYAngle())).dAngle);
    return Vector(std::cos(a), std::sin(a), 0);
}

std::ostream& operator<<(std::ostream& os, const Vector& v)
{
    return os << "(" << v.Vx << " " << v.Vy << " " << v.Vz << ")";
}

// ---- Line ----

std::ostream& operator<<(std::ostream& os, const Line& line)
{
    return os << line.vPoint << "," << line.vVector;
}

// ---- Circle ----

namespace {

// Squared ground distance of a point from the circle's centre.
double GroundSquare(const Vector& vPoint, const Circle& circle)
{
    // Height is ignored, so the tests treat the circle as an upright cylinder; comparing squares
    // spares the square root.
    return Square(vPoint.Vx - circle.vCenter.Vx) + Square(vPoint.Vy - circle.vCenter.Vy);
}

}  // namespace

bool Circle::IsPointInCircle(const Vector& vPoint, const Circle& circle)
{
    return GroundSquare(vPoint, circle) < Square(circle.dRadius);
}

bool Circle::IsPointOnCircle(const Vector& vPoint, const Circle& circle)
{
    // Exact equality of the squares, with no tolerance.
    return GroundSquare(vPoint, circle) == Square(circle.dRadius);
}

bool Circle::IsPointOutOfCircle(const Vector& vPoint, const Circle& circle)
{
    return !IsPointInCircle(vPoint, circle) && !IsPointOnCircle(vPoint, circle);
}

int Circle::GetIntersection(const Circle& circle, Vector& vPoint1, Vector& vPoint2) const
{
    const double x0 = vCenter.Vx, y0 = vCenter.Vy, r0 = dRadius;
    const double x1 = circle.vCenter.Vx, y1 = circle.vCenter.Vy, r1 = circle.dRadius;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double d = std::sqrt(Square(dx) + Square(dy));
    // a is the distance from this centre to the chord through both crossings and h is half that
    // chord, by Pythagoras in the two right triangles.
    const double a = (Square(d) + Square(r0) - Square(r1)) / (2 * d);
    const double k = Square(r0) - Square(a);
    const double h = k > 0 ? std::sqrt(k) : 0;
    // Worked case: centres (0, 0) and (8, 0), both radius 5, give d = 8, a = 4, k = 9, h = 3, base
    // point (4, 0), crossings (4, 3) and (4, -3), and the count 2.
    const double bx = x0 + a * dx / d;
    const double by = y0 + a * dy / d;
    // Both outputs are written on every call, also when the count is 0.
    vPoint1 = Vector(bx + h * -dy / d, by + h * dx / d, 0);
    vPoint2 = Vector(bx + h * dy / d, by + h * -dx / d, 0);
    // Circles about one centre cross in no single point; the arithmetic above
    // gives not-a-number there and must not count as two crossings.
    if (d == 0 || k < 0)
        return 0;
    // Touching circles give k of 0 and two equal points.
    if (k == 0)
        return 1;
    return 2;
}

std::ostream& operator<<(std::ostream& os, const Circle& circle)
{
    return os << "(" << circle.vCenter.Vx << "," << circle.vCenter.Vy << "," << circle.vCenter.Vz << ")"
              << "  " << circle.dRadius;
}

// ---- Geometry ----

Vector Geometry::ChangePolarToVector(const Polar& obj_Pol)
{
    return Vector::DistAndDirectionMakeVector(obj_Pol.Px, obj_Pol.Py, obj_Pol.Pz);
}

Polar Geometry::ChangeVectorToPolar(const Vector& objVec)
{
    // The zero vector gives distance and elevation 0 and, by the heading rule, heading 0.
    const double dist = GetDistance(objVec, Vector());
    const double elevation = dist == 0 ? 0 : RadToDeg(std::asin(objVec.Vz / dist));
    return Polar(dist, objVec.GetXYAngle(), elevation);
}

double Geometry::GetDistance(const Vector& sourcePos, const Vector& targetPos)
{
    return (targetPos - sourcePos).GetMod();
}

double Geometry::GetDistToPointA(double dDistA, double dDistB, double dDistC, double& dHeight)
{
    // Law of cosines: c is the cosine of the angle between sides A and C, opposite side B, so the
    // result is A projected onto C and dHeight the height over C; sides 5, 5 and 8 give c = 0.8,
    // projection 4 and height 3, while lengths that form no triangle make the height not-a-number.
    const double c = (Square(dDistC) + Square(dDistA) - Square(dDistB)) / (2 * dDistA * dDistC);
    dHeight = dDistA * std::sin(DegToRad(RadToDeg(std::acos(c))));
    return dDistA * c;
}

double Geometry::GetProjectionDistance(const Vector& vPoint1, const Vector& vPoint2, const Vector& vPoint3)
{
    // Signed length of the projection of point 3 onto the direction from point 1 to point 2: (0,
    // 0, 0), (2, 0, 0) and (3, 4, 0) give 6 / 2 = 3, and a point behind point 1 gives a negative
    // value.
    return Vector::DotMultiply(vPoint2 - vPoint1, vPoint3 - vPoint1) / GetDistance(vPoint1, vPoint2);
}

Vector Geometry::MakeVectorFromVectorAndAngle(const Vector& vMarkVector, double dMarkAngle)
{
    // A turn about the vertical axis that keeps the length and the elevation.
    return Vector::DistAndDirectionMakeVector(vMarkVector.GetMod(), vMarkVector.GetXYAngle() + dMarkAngle,
                                              vMarkVector.GetZAngle());
}

Line Geometry::MakeLineFromLineAndAngle(const Line& lMarkLine, double dMarkAngle)
{
    Line turned;
    // Only the anchor point and the turned direction are set.
    turned.vPoint = lMarkLine.vPoint;
    turned.vVector = MakeVectorFromVectorAndAngle(lMarkLine.vVector, dMarkAngle);
    return turned;
}

Polar Geometry::ChangeCalPolarGivePos(const Polar& pCalPol, const Vector& vRelPos, const Vector& vPosGiven)
{
    // pCalPol is where the known point vRelPos is seen from, so taking it away from that point
    // gives the observer; no turn of axes is applied between the polar and the positions.
    const Vector observer = vRelPos - ChangePolarToVector(pCalPol);
    return ChangeVectorToPolar(vPosGiven - observer);
}

Line Geometry::MakeLineWithTwoVec(const Vector& sourcePos, const Vector& targetPos)
{
    Line line;
    line.vPoint = sourcePos;
    line.vPoint2 = targetPos;
    // The direction keeps the segment's length, and vPoint2 keeps the far end for
    // GetFootPointToSegment.
    line.vVector = targetPos - sourcePos;
    return line;
}

Vector Geometry::GetIntersectionPoint(const Line& objLine1, const Line& objLine2)
{
    const double x1 = objLine1.vPoint.Vx, y1 = objLine1.vPoint.Vy;
    const double a1 = objLine1.vVector.Vx, b1 = objLine1.vVector.Vy;
    const double x2 = objLine2.vPoint.Vx, y2 = objLine2.vPoint.Vy;
    const double a2 = objLine2.vVector.Vx, b2 = objLine2.vVector.Vy;
    // Solves point1 + t * direction1 = point2 + s * direction2 in the ground plane; D is zero
    // exactly when the ground directions are parallel.
    const double D = a2 * b1 - b2 * a1;
    // Parallel lines return (0, 0, 1), set apart from every real crossing by its height.
    if (D == 0)
        return Vector(0, 0, 1);
    // Worked case: the x axis and the line through (2, -1) going along y give D = -1, X = 2 and Y
    // = 0.
    const double X = (a2 * b1 * x1 - b2 * a1 * x2 - (y1 - y2) * a2 * a1) / D;
    const double Y = (a2 * b1 * y2 + b2 * b1 * (x1 - x2) - b2 * a1 * y1) / D;
    return Vector(X, Y, 0);
}

Vector Geometry::GetFootPointToLine(const Vector& objVec, const Line& objLine)
{
    const Vector w = Vector::TwoPointMakeVector(objLine.vPoint, objVec);
    const Vector& u = objLine.vVector;
    const double L = u.GetMod();
    // s is the signed length of the projection onto the direction, and u times s over L steps that
    // far from the anchor, in all three axes.
    const double s = Vector::DotMultiply(w, u) / L;
    return Vector(objLine.vPoint.Vx + u.Vx * s / L, objLine.vPoint.Vy + u.Vy * s / L,
                  objLine.vPoint.Vz + u.Vz * s / L);
}

Vector Geometry::GetFootPointToSegment(const Vector& vPoint, const Line& lline)
{
    Vector foot = GetFootPointToLine(vPoint, lline);
    // A foot outside the box spanned by the segment's ends is marked by a height of -1; a foot
    // inside keeps its computed height.
    if (!IsInBetween(foot, lline.vPoint, lline.vPoint2))
        foot.Vz = -1;
    return foot;
}

bool Geometry::IsInBetween(const Vector& vPos, const Vector& vBPos1, const Vector& vBPos2)
{
    // Inclusive on x and y, ignoring z: each product is non-negative only when the value lies
    // between the two bounds.
    return (vBPos1.Vx - vPos.Vx) * (vPos.Vx - vBPos2.Vx) >= 0 && (vBPos1.Vy - vPos.Vy) * (vPos.Vy - vBPos2.Vy) >= 0;
}

bool Geometry::GetIntersectionLineToCircle(const Line& line, const Circle& circle, Vector& vFirstIntersection,
                                           Vector& vSecondIntersection)
{
    const double dx = line.vVector.Vx, dy = line.vVector.Vy;
    const double px = line.vPoint.Vx - circle.vCenter.Vx;
    const double py = line.vPoint.Vy - circle.vCenter.Vy;
    // Putting point + t * direction into the circle gives a t squared + b t + c = 0 in the ground
    // plane.
    const double a = Square(dx) + Square(dy);
    const double b = 2 * (px * dx + py * dy);
    const double c = Square(px) + Square(py) - Square(circle.dRadius);
    const double disc = Square(b) - 4 * a * c;
    // A direction without a ground component is no line to cross the circle with.
    if (disc < 0 || a == 0)
        return false;
    const double root = std::sqrt(disc);
    // With a positive, tNear is the smaller root, so the first crossing comes first along the
    // direction; a tangent line gives one point twice, and on failure the outputs are left as they
    // were.
    const double tNear = (-b - root) / (2 * a);
    const double tFar = (-b + root) / (2 * a);
    vFirstIntersection = Vector(line.vPoint.Vx + tNear * dx, line.vPoint.Vy + tNear * dy, 0);
    vSecondIntersection = Vector(line.vPoint.Vx + tFar * dx, line.vPoint.Vy + tFar * dy, 0);
    return true;
}

bool Geometry::GetTangentToCircle(const Vector& vMarkPoint, const Circle& circle, Line& lFirstTangentLine,
                                  Line& lSecondTangentLine)
{
    // A point inside has no tangent, and the outputs are then left as they were.
    if (Circle::IsPointInCircle(vMarkPoint, circle))
        return false;
    // Half the opening between the tangents: distance 2 and radius 1 give 30 degrees, and a point
    // on the circle gives 90, at right angles to the line to the centre.
    const double a = RadToDeg(std::asin(circle.dRadius / GetDistance(vMarkPoint, circle.vCenter)));
    const Line toCenter = MakeLineWithTwoVec(vMarkPoint, circle.vCenter);
    // Both lines start at the mark point, turned either way from the line to the centre and
    // keeping its length.
    lFirstTangentLine = MakeLineFromLineAndAngle(toCenter, a);
    // On the circle both are the one tangent at the point.
    lSecondTangentLine = MakeLineFromLineAndAngle(toCenter, Circle::IsPointOnCircle(vMarkPoint, circle) ? a : -a);
    return true;
}

bool Geometry::GetIntersectionPointSegment(const Line&, const Line&, Vector&)
{
    return false;
}

double Geometry::GetAngleBetweenLines(const Line& lSourceLine, const Line& lTargetLine)
{
    // The turn from the source heading to the target heading, wrapped: 170 to -170 gives -340,
    // then 20.
    return NormalizeAng(ChangeVectorToPolar(lTargetLine.vVector).Py - ChangeVectorToPolar(lSourceLine.vVector).Py);
}

double Geometry::NormalizeAng(double dAng)
{
    return ToHalfTurn(dAng);
}

void Geometry::NormalizeAngle(double& dAng)
{
    dAng = ToHalfTurn(dAng);
}
