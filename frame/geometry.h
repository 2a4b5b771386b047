#ifndef FRAME_GEOMETRY_H
#define FRAME_GEOMETRY_H

#include <ostream>

// Value types in which positions and sightings are exchanged (degrees, metres),
// and the stateless constructions on them. Everything is double precision and
// every comparison is exact.

// The one value of pi behind every degree/radian conversion here.
constexpr double PAI = 3.1415926535897932384626433832795;

// An angle in degrees; constructed and combined values are kept in [-180, 180].
class Angle {
public:
    Angle() : dAngle(0) {}
    Angle(double dAng);

    static void ChangeTheAngleIn180(Angle& obj_Ang);

    Angle operator+(const Angle& obj_Ang) const;
    Angle operator-(const Angle& obj_Ang) const;
    Angle operator*(double dAng) const;
    Angle operator/(double dAng) const;
    bool operator==(const Angle& obj_Ang) const { return dAngle == obj_Ang.dAngle; }

    double GetdAngle() const { return dAngle; }
    void SetdAngle(double dSetValue) { dAngle = dSetValue; }

    double dAngle;
};

std::ostream& operator<<(std::ostream& os, const Angle& obj_Ang);

// A sighting as the server reports it: distance, horizontal and vertical angle.
class Polar {
public:
    Polar() : Px(0), Py(0), Pz(0) {}
    Polar(double x, double y, double z) : Px(x), Py(y), Pz(z) {}

    void SetZero() { Px = Py = Pz = 0; }
    double GetPx() const { return Px; }
    double GetPy() const { return Py; }
    double GetPz() const { return Pz; }
    void SetPx(double v) { Px = v; }
    void SetPy(double v);
    void SetPz(double v);

    bool operator==(const Polar& p) const { return Px == p.Px && Py == p.Py && Pz == p.Pz; }
    // Field-wise; the angles are not brought back into range.
    Polar operator+(const Polar& p) const { return Polar(Px + p.Px, Py + p.Py, Pz + p.Pz); }
    Polar operator-(const Polar& p) const { return Polar(Px - p.Px, Py - p.Py, Pz - p.Pz); }

    double Px;  // distance
    double Py;  // horizontal angle
    double Pz;  // vertical angle
};

std::ostream& operator<<(std::ostream& os, const Polar& p);

// A position or direction in the field frame. A missing position is (0, 0, -100).
class Vector {
public:
    Vector() : Vx(0), Vy(0), Vz(0) {}
    Vector(double x, double y, double z) : Vx(x), Vy(y), Vz(z) {}

    Vector operator+(const Vector& v) const { return Vector(Vx + v.Vx, Vy + v.Vy, Vz + v.Vz); }
    Vector operator-(const Vector& v) const { return Vector(Vx - v.Vx, Vy - v.Vy, Vz - v.Vz); }
    // No guard against 0: the components become infinite or not-a-number.
    Vector operator/(double f) const { return Vector(Vx / f, Vy / f, Vz / f); }
    Vector operator*(double f) const { return Vector(Vx * f, Vy * f, Vz * f); }
    bool operator==(const Vector& v) const { return Vx == v.Vx && Vy == v.Vy && Vz == v.Vz; }

    double GetMod() const;
    // Heading of the ground-plane projection, [-180, 180); 0 for a vertical or zero vector.
    double GetXYAngle() const;
    // Elevation above the ground plane; 0 for the zero vector.
    double GetZAngle() const;
    // Rescales in place; a zero vector with a non-zero length becomes not-a-number.
    void SetMod(double mod);

    double GetVx() const { return Vx; }
    double GetVy() const { return Vy; }
    double GetVz() const { return Vz; }
    void SetVx(double v) { Vx = v; }
    void SetVy(double v) { Vy = v; }
    void SetVz(double v) { Vz = v; }

    static double DotMultiply(const Vector& vector1, const Vector& vector2);
    static Vector TwoPointMakeVector(const Vector& sourcePos, const Vector& targetPos);
    static Vector DistAndDirectionMakeVector(double dDist, double dXYAngle, double dZAngle);

    bool IsVectorParallel(const Vector& vector) const;

    static bool IsSourceFrontTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vx > vTarget.Vx; }
    static bool IsSourceBehindTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vx < vTarget.Vx; }
    static bool IsSourceLeftTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vy > vTarget.Vy; }
    static bool IsSourceRightTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vy < vTarget.Vy; }
    static bool IsSourceOverTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vz > vTarget.Vz; }
    static bool IsSourceBelowTarget(const Vector& vSource, const Vector& vTarget) { return vSource.Vz < vTarget.Vz; }
    // Strictly inside the x range and the y range of the two points.
    static bool IsPointBetweenSourceAndTarget(const Vector& vSource, const Vector& vTarget, const Vector& vPoint);

    // Unit vector a quarter turn to the left in the ground plane; zero for the zero vector.
    Vector GetVerticalVector() const;

    double Vx;
    double Vy;
    double Vz;
};

std::ostream& operator<<(std::ostream& os, const Vector& v);

// A direction with a point on it; vPoint2 is a second point, so that a line
// built from two points also bounds the segment between them.
class Line {
public:
    Line() = default;
    Line(const Vector& V1, const Vector& V2) : vVector(V2), vPoint(V1), vPoint2(V1 + V2) {}

    // vPoint2 is not compared.
    bool operator==(const Line& line) const { return vPoint == line.vPoint && vVector == line.vVector; }
    bool IsLineParallel(const Line& line) const { return vVector.IsVectorParallel(line.vVector); }

    Vector GetvVector() const { return vVector; }
    Vector GetvPoint() const { return vPoint; }
    Vector GetvPoint2() const { return vPoint2; }
    void SetvVector(const Vector& v) { vVector = v; }
    void SetvPoint(const Vector& v) { vPoint = v; }
    void SetvPoint2(const Vector& v) { vPoint2 = v; }

    Vector vVector;  // direction, not normalised
    Vector vPoint;
    Vector vPoint2;
};

// Writes vPoint and vVector; vPoint2 is left out.
std::ostream& operator<<(std::ostream& os, const Line& line);

class Circle {
public:
    Circle() : dRadius(0) {}
    Circle(const Vector& vCenterValue, double dRadiusValue) : vCenter(vCenterValue), dRadius(dRadiusValue) {}

    bool operator==(const Circle& cTarget) const { return vCenter == cTarget.vCenter && dRadius == cTarget.dRadius; }

    // Ground-plane tests of vPoint against the given circle.
    static bool IsPointInCircle(const Vector& vPoint, const Circle& circle);
    static bool IsPointOnCircle(const Vector& vPoint, const Circle& circle);
    static bool IsPointOutOfCircle(const Vector& vPoint, const Circle& circle);

    // Crossing points with another circle in the ground plane; returns how many (0, 1, 2).
    int GetIntersection(const Circle& circle, Vector& vPoint1, Vector& vPoint2) const;

    Vector GetvCenter() const { return vCenter; }
    double GetdRadius() const { return dRadius; }
    void SetvCenter(const Vector& v) { vCenter = v; }
    void SetdRadius(double r) { dRadius = r; }

    Vector vCenter;
    double dRadius;
};

std::ostream& operator<<(std::ostream& os, const Circle& circle);

// Constructions on the value types. It holds nothing; any instance serves.
// "No result" is given in band: parallel lines meet at (0, 0, 1), and a foot
// off a segment has z = -1.
class Geometry {
public:
    static Vector ChangePolarToVector(const Polar& obj_Pol);
    static Polar ChangeVectorToPolar(const Vector& objVec);
    static double GetDistance(const Vector& sourcePos, const Vector& targetPos);
    // Triangle with sides A, B, C, B facing the corner between A and C: returns
    // A's projection on C and writes the height over C.
    static double GetDistToPointA(double dDistA, double dDistB, double dDistC, double& dHeight);
    static double GetProjectionDistance(const Vector& vPoint1, const Vector& vPoint2, const Vector& vPoint3);
    static Vector MakeVectorFromVectorAndAngle(const Vector& vMarkVector, double dMarkAngle);
    static Line MakeLineFromLineAndAngle(const Line& lMarkLine, double dMarkAngle);
    static Polar ChangeCalPolarGivePos(const Polar& pCalPol, const Vector& vRelPos, const Vector& vPosGiven);

    static Line MakeLineWithTwoVec(const Vector& sourcePos, const Vector& targetPos);
    static Vector GetIntersectionPoint(const Line& objLine1, const Line& objLine2);
    static Vector GetFootPointToLine(const Vector& objVec, const Line& objLine);
    static Vector GetFootPointToSegment(const Vector& vPoint, const Line& lline);
    static bool IsInBetween(const Vector& vPos, const Vector& vBPos1, const Vector& vBPos2);

    static bool GetIntersectionLineToCircle(const Line& line, const Circle& circle, Vector& vFirstIntersection,
                                            Vector& vSecondIntersection);
    static bool GetTangentToCircle(const Vector& vMarkPoint, const Circle& circle, Line& lFirstTangentLine,
                                   Line& lSecondTangentLine);
    // Not computed: always false, vInterPos untouched.
    static bool GetIntersectionPointSegment(const Line& line1, const Line& line2, Vector& vInterPos);
    static double GetAngleBetweenLines(const Line& lSourceLine, const Line& lTargetLine);

    static double NormalizeAng(double dAng);
    static void NormalizeAngle(double& dAng);
};

#endif
