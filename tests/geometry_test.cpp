/*
 * Table-driven tests that pin the numeric conventions of geometry.h: headings and elevations in
 * degrees, angle normalisation, scaling, and how zero vectors, parallel lines, zero-length
 * segments and concentric circles are reported. Ground-plane operations are checked to ignore z in
 * their inputs and to return z of 0, with z reused as a marker where a result is missing. Vectors
 * are compared per component within kEps, and Text prints values through the library's own
 * operator<< so a failure shows what was got.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "geometry.h"

namespace {

constexpr double kEps = 1e-12;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T>
std::string Text(const T& value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

void ExpectNear(const Vector& expected, const Vector& actual, const std::string& what = "")
{
    EXPECT_NEAR(expected.Vx, actual.Vx, kEps) << what << " got " << Text(actual);
    EXPECT_NEAR(expected.Vy, actual.Vy, kEps) << what << " got " << Text(actual);
    EXPECT_NEAR(expected.Vz, actual.Vz, kEps) << what << " got " << Text(actual);
}

TEST(VectorHeading, XYAngleAndPolarHeadingFollowTheSameRules)
{
    struct Case {
        Vector v;
        double heading;
    };
    // Headings ignore z; the zero vector and a vertical one give 0, and the −x direction gives
    // −180 rather than 180, also with a y of −0.0.
    const std::vector<Case> cases = {
        {{1, 0, 7}, 0},    {{0, 1, 0}, 90},    {{0, -1, 0}, -90},      {{-1, 0, 0}, -180},
        {{0, 0, 5}, 0},    {{0, 0, 0}, 0},     {{-1, 1, 0}, 135},      {{-1, -1, 0}, -135},
        {{1, -1, 0}, -45}, {{-0.0, 2, 0}, 90}, {{-2, -0.0, 3}, -180},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.heading, c.v.GetXYAngle(), kEps) << Text(c.v);
        EXPECT_NEAR(c.heading, Geometry::ChangeVectorToPolar(c.v).Py, kEps) << Text(c.v);
    }
}

TEST(VectorHeading, ElevationIsZeroForTheZeroVector)
{
    // The zero vector yields exactly 0 rather than NaN, as does its polar elevation.
    EXPECT_EQ(0, Vector().GetZAngle());
    EXPECT_NEAR(90, Vector(0, 0, 2).GetZAngle(), kEps);
    EXPECT_NEAR(-45, Vector(1, 0, -1).GetZAngle(), kEps);
    EXPECT_EQ(0, Geometry::ChangeVectorToPolar(Vector()).Pz);
}

TEST(VectorLength, SetModRescalesOrZeroes)
{
    struct Case {
        Vector v;
        double mod;
        Vector expected;
    };
    // SetMod keeps the direction and scales: (3,4,0) has length 5, so to length 2 each part is
    // multiplied by 0.4; a negative length reverses the vector and 0 gives zero, also for the zero
    // vector.
    const std::vector<Case> cases = {
        {{3, 4, 0}, 2, {1.2, 1.6, 0}},  {{3, 4, 0}, 0, {0, 0, 0}},    {{0, 0, 0}, 0, {0, 0, 0}},
        {{1, 2, 2}, -3, {-1, -2, -2}}, {{0, 0, -4}, 1, {0, 0, -1}},
    };
    for (Case c : cases) {
        const std::string what = Text(c.v) + " to " + std::to_string(c.mod);
        c.v.SetMod(c.mod);
        ExpectNear(c.expected, c.v, what);
    }
    EXPECT_DOUBLE_EQ(5, Vector(3, 0, 4).GetMod());

    // A zero vector has no direction to keep: callers see not-a-number.
    Vector zero;
    zero.SetMod(1);
    EXPECT_TRUE(std::isnan(zero.Vx) && std::isnan(zero.Vy) && std::isnan(zero.Vz));
}

TEST(VectorArithmetic, ComponentWiseOperations)
{
    const Vector a(1, 2, 3), b(0.5, -1, 4);
    EXPECT_EQ(Vector(1.5, 1, 7), a + b);
    EXPECT_EQ(Vector(0.5, 3, -1), a - b);
    EXPECT_EQ(Vector(0.5, 1, 1.5), a / 2);
    EXPECT_EQ(Vector(2, 4, 6), a * 2);
    // Equality is exact: a difference of 1e-10 already fails.
    EXPECT_FALSE(a == Vector(1, 2, 3.0000000001));
    // TwoPointMakeVector(a, b) points from a to b; the dot product is 0.5 − 2 + 12 = 10.5.
    EXPECT_EQ(b - a, Vector::TwoPointMakeVector(a, b));
    EXPECT_EQ(10.5, Vector::DotMultiply(a, b));

    // Division by zero is not caught; each component becomes infinite.
    const Vector inf = a / 0;
    EXPECT_TRUE(std::isinf(inf.Vx) && std::isinf(inf.Vy) && std::isinf(inf.Vz));

    // Opposite directions count as parallel.
    EXPECT_TRUE(Vector(1, 2, 3).IsVectorParallel(Vector(-2, -4, -6)));
    EXPECT_FALSE(Vector(1, 2, 3).IsVectorParallel(Vector(2, 4, 7)));

    Vector v;
    v.SetVx(1);
    v.SetVy(2);
    v.SetVz(3);
    EXPECT_EQ(a, v);
}

TEST(VectorArithmetic, BetweenTestsAreStrictForVectorsAndClosedForGeometry)
{
    const Vector s(0, 0, 0), t(2, -2, 0);
    // Source and target may be swapped and z is ignored, but a point on the edge of the box in x
    // or y, like x = 2 or y = 0, is outside.
    EXPECT_TRUE(Vector::IsPointBetweenSourceAndTarget(s, t, Vector(1, -1, 9)));
    EXPECT_TRUE(Vector::IsPointBetweenSourceAndTarget(t, s, Vector(1, -1, 9)));
    EXPECT_FALSE(Vector::IsPointBetweenSourceAndTarget(s, t, Vector(2, -1, 0)));
    EXPECT_FALSE(Vector::IsPointBetweenSourceAndTarget(s, t, Vector(1, 0, 0)));

    // IsInBetween takes the box closed, so the edge x = 2 and the corner (0,0) are inside, while a
    // NaN coordinate is outside.
    EXPECT_TRUE(Geometry::IsInBetween(Vector(2, -1, 9), s, t));
    EXPECT_TRUE(Geometry::IsInBetween(Vector(0, 0, 0), t, s));
    EXPECT_FALSE(Geometry::IsInBetween(Vector(2.5, -1, 0), s, t));
    EXPECT_FALSE(Geometry::IsInBetween(Vector(1, 0.1, 0), s, t));
    EXPECT_FALSE(Geometry::IsInBetween(Vector(kNaN, -1, 0), s, t));
}

TEST(VectorDirection, DistanceAndTwoAnglesMakeAVector)
{
    struct Case {
        double dist, xy, z;
        Vector expected;
    };
    // Each case gives distance, heading and elevation in degrees: 2 at elevation −30 is (2·cos
    // 30°, 0, 2·sin(−30°)) = (√3, 0, −1).
    const std::vector<Case> cases = {
        {2, 90, 0, {0, 2, 0}},
        {2, 0, 90, {0, 0, 2}},
        {std::sqrt(2.0), 45, 0, {1, 1, 0}},
        {1, -180, 0, {-1, 0, 0}},
        {2, 0, -30, {std::sqrt(3.0), 0, -1}},
    };
    for (const Case& c : cases) {
        const Vector made = Vector(7, 8, 9).DistAndDirectionMakeVector(c.dist, c.xy, c.z);
        ExpectNear(c.expected, made, Text(c.expected));
        // The calling object plays no part: (7,8,9) and the zero vector give the same result.
        EXPECT_EQ(made, Vector().DistAndDirectionMakeVector(c.dist, c.xy, c.z));
        // The same conversion read as a sighting, and back again.
        EXPECT_EQ(made, Geometry::ChangePolarToVector(Polar(c.dist, c.xy, c.z)));
        const Polar back = Geometry::ChangeVectorToPolar(made);
        EXPECT_NEAR(c.dist, back.Px, kEps);
        // The heading is not compared on the way back, since a vertical vector such as (0,0,2) no
        // longer carries one.
        EXPECT_NEAR(c.z, back.Pz, 1e-9);
    }
}

TEST(VectorDirection, VerticalVectorTurnsLeftInTheGround)
{
    // The result is the ground part turned 90 degrees to the left and made unit length, with z
    // dropped: (2,0,5) gives (0,1,0), (0,−1,0) gives (1,0,0).
    ExpectNear(Vector(0, 1, 0), Vector(2, 0, 5).GetVerticalVector());
    ExpectNear(Vector(0, -1, 0), Vector(-3, 0, 0).GetVerticalVector());
    ExpectNear(Vector(1, 0, 0), Vector(0, -1, 0).GetVerticalVector());
    // Unlike SetMod, the zero vector stays zero instead of turning to NaN.
    EXPECT_EQ(Vector(), Vector().GetVerticalVector());
}

TEST(AngleNormalising, BringsAnglesIntoTheHalfTurn)
{
    struct Case {
        double in, out;
    };
    // Results lie in [−180, 180] with both ends kept as given: 540 gives 180, −540 gives −180, 181
    // gives −179, and −900.25 + 1080 = 179.75.
    const std::vector<Case> cases = {
        {540, 180}, {-540, -180}, {180, 180}, {-180, -180},   {181, -179},
        {-181, 179}, {720, 0},    {0, 0},     {45.5, 45.5},   {-900.25, 179.75},
    };
    // The returning, in-place and Angle-constructor forms must all agree.
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, Geometry::NormalizeAng(c.in)) << c.in;
        double written = c.in;
        Geometry::NormalizeAngle(written);
        EXPECT_EQ(c.out, written) << c.in;
        EXPECT_EQ(c.out, Angle(c.in).dAngle) << c.in;
    }
}

TEST(AngleNormalising, HugeAndInfiniteAnglesStillReturn)
{
    // Very large angles must still return a value in range; infinity and NaN give NaN.
    const double huge = Geometry::NormalizeAng(1e300);
    EXPECT_TRUE(huge >= -180 && huge <= 180) << huge;
    EXPECT_TRUE(std::isnan(Geometry::NormalizeAng(kInf)));
    EXPECT_TRUE(std::isnan(Geometry::NormalizeAng(kNaN)));
    EXPECT_TRUE(std::isnan((Angle(10) / 0).dAngle));
}

TEST(AngleNormalising, AngleArithmeticNormalisesButAssignmentDoesNot)
{
    // Arithmetic results are normalised: 170 + 20 = 190 becomes −170, and 120·2 = 240 becomes
    // −120.
    EXPECT_EQ(-170, (Angle(170) + Angle(20)).dAngle);
    EXPECT_EQ(170, (Angle(-170) - Angle(20)).dAngle);
    EXPECT_EQ(-120, (Angle(120) * 2).dAngle);
    EXPECT_EQ(45, (Angle(90) / 2).dAngle);

    Angle a;
    // The setter and assignment store 400 unchanged; only ChangeTheAngleIn180 brings it to 40.
    a.SetdAngle(400);
    EXPECT_EQ(400, a.GetdAngle());
    Angle b;
    b = a;
    EXPECT_EQ(400, b.dAngle);
    Angle::ChangeTheAngleIn180(b);
    EXPECT_EQ(40, b.dAngle);
    EXPECT_TRUE(Angle(40) == b);
}

TEST(PolarFields, SettersNormaliseOnlyTheAngles)
{
    Polar p(1, 2, 3);
    // Only the angle setters normalise: 400 stays, 270 becomes −90 and −270 becomes 90. The + and
    // − operators then normalise nothing: −90 − 170 = −260 and 90 + 10 = 100 are kept.
    p.SetPx(400);
    p.SetPy(270);
    p.SetPz(-270);
    EXPECT_EQ(Polar(400, -90, 90), p);
    EXPECT_EQ(Polar(401, 80, 100), p + Polar(1, 170, 10));
    EXPECT_EQ(Polar(399, -260, 80), p - Polar(1, 170, 10));
    p.SetZero();
    EXPECT_EQ(Polar(), p);
}

TEST(StreamOutput, WritesInTheStreamsFormat)
{
    std::ostringstream os;
    // With precision 3, 1.23456 prints as 1.23. Vectors and polars print as spaced triples, a line
    // as its start then its direction, a circle as a comma-separated centre, two spaces and the
    // radius, and an angle as a bare number.
    os.precision(3);
    os << Vector(1.23456, -2, 0.5) << "|" << Polar(1, 2.5, -3) << "|"
       << Geometry::MakeLineWithTwoVec(Vector(1, 1, 0), Vector(4, 5, 0)) << "|" << Circle(Vector(1, 2, 3), 4.5)
       << "|" << Angle(-90);
    EXPECT_EQ("(1.23 -2 0.5)|(1 2.5 -3)|(1 1 0),(3 4 0)|(1,2,3)  4.5|-90", os.str());
}

TEST(Lines, TwoPointsBoundASegmentAndAssignmentKeepsIt)
{
    // vVector is end minus start, (4,5,0) − (1,1,0) = (3,4,0); both end points are kept, and
    // assignment copies vPoint2 too.
    const Line made = Geometry::MakeLineWithTwoVec(Vector(1, 1, 0), Vector(4, 5, 0));
    EXPECT_EQ(Vector(3, 4, 0), made.vVector);
    EXPECT_EQ(Vector(1, 1, 0), made.vPoint);
    EXPECT_EQ(Vector(4, 5, 0), made.vPoint2);

    Line stored(Vector(9, 9, 9), Vector(1, 0, 0));
    stored = made;
    EXPECT_EQ(Vector(4, 5, 0), stored.GetvPoint2());

    // Built from a point and a direction, vPoint2 is their sum. Equality compares point and
    // direction but not vPoint2.
    const Line fromDirection(Vector(1, 2, 3), Vector(1, 1, 1));
    EXPECT_EQ(Vector(2, 3, 4), fromDirection.vPoint2);
    Line other = fromDirection;
    other.SetvPoint2(Vector(7, 7, 7));
    EXPECT_TRUE(other == fromDirection);
    other.SetvVector(Vector(2, 2, 2));
    EXPECT_FALSE(other == fromDirection);
    // A doubled direction is parallel but not equal.
    EXPECT_TRUE(other.IsLineParallel(fromDirection));
}

TEST(Lines, IntersectionInTheGroundPlaneOrTheParallelMarker)
{
    struct Case {
        Line l1, l2;
        Vector expected;
    };
    // Lines are unbounded and cut in the ground plane with z = 0; parallel, opposite, coincident
    // or zero-length directions return the marker (0,0,1) instead of a point.
    const std::vector<Case> cases = {
        {Line(Vector(0, 0, 0), Vector(1, 1, 0)), Line(Vector(2, 0, 0), Vector(0, 1, 0)), {2, 2, 0}},
        // z plays no part, and the point may lie beyond both pairs of points.
        {Geometry::MakeLineWithTwoVec(Vector(0, 0, 3), Vector(1, 1, -2)),
         Geometry::MakeLineWithTwoVec(Vector(10.5, 7, 5), Vector(10.5, -7, 0)),
         {10.5, 10.5, 0}},
        {Line(Vector(-1, 2, 0), Vector(1, 0, 0)), Line(Vector(3, -4, 0), Vector(0, -2, 0)), {3, 2, 0}},
        {Line(Vector(0, 0, 0), Vector(1, 2, 0)), Line(Vector(5, -3, 0), Vector(2, 4, 0)), {0, 0, 1}},
        {Line(Vector(0, 0, 0), Vector(1, 2, 0)), Line(Vector(0, 0, 0), Vector(-1, -2, 9)), {0, 0, 1}},
        {Line(Vector(0, 0, 0), Vector(0, 0, 0)), Line(Vector(1, 0, 0), Vector(0, 1, 0)), {0, 0, 1}},
    };
    for (const Case& c : cases)
        ExpectNear(c.expected, Geometry::GetIntersectionPoint(c.l1, c.l2), Text(c.l1) + " x " + Text(c.l2));
}

TEST(Lines, FootOfThePerpendicularOnALine)
{
    // Unlike the ground-plane functions, the foot works in three dimensions: (1,2,3) onto the z
    // axis gives (0,0,3).
    ExpectNear(Vector(1, 0, 0), Geometry::GetFootPointToLine(Vector(1, 1, 0), Line(Vector(), Vector(2, 0, 0))));
    ExpectNear(Vector(0, 0, 3), Geometry::GetFootPointToLine(Vector(1, 2, 3), Line(Vector(), Vector(0, 0, 2))));
    ExpectNear(Vector(2, 2, 0),
               Geometry::GetFootPointToLine(Vector(4, 0, 0), Geometry::MakeLineWithTwoVec(Vector(), Vector(1, 1, 0))));
}

TEST(Lines, FootOnASegmentIsMarkedWhenItFallsOff)
{
    struct Case {
        Vector point, from, to;
        Vector expected;
    };
    const Vector origin(0, 0, 0), two(2, 0, 0);
    // The foot comes back with z = 0 when it lies on the segment, ends included, and with z = −1
    // when it falls off: (5,1) against 0..2 gives (5,0,−1). On the diagonal to (2,2), (3,0)
    // projects to 3·2/8 = 0.75 of the way, (1.5,1.5).
    const std::vector<Case> cases = {
        {{5, 1, 0}, origin, two, {5, 0, -1}},
        {{1, 1, 0}, origin, two, {1, 0, 0}},
        {{2, 3, 0}, origin, two, {2, 0, 0}},  // an end point counts as on the segment
        {{0, -1, 0}, two, origin, {0, 0, 0}},
        {{-0.5, 1, 0}, two, origin, {-0.5, 0, -1}},
        {{1.5, -4, 0}, {0, 0.3, 0}, {2, 0.3, 0}, {1.5, 0.3, 0}},
        {{2.0001, 0.3, 0}, {0, 0.3, 0}, {2, 0.3, 0}, {2.0001, 0.3, -1}},
        {{1, 5, 0}, {0, -1, 0}, {0, 6, 0}, {0, 5, 0}},
        {{3, 0, 0}, {0, 0, 0}, {2, 2, 0}, {1.5, 1.5, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(c.expected, Geometry::GetFootPointToSegment(c.point, Geometry::MakeLineWithTwoVec(c.from, c.to)),
                   Text(c.point) + " on " + Text(c.from) + "-" + Text(c.to));

    // A segment without length has no foot; it reads as off the segment.
    EXPECT_EQ(-1, Geometry::GetFootPointToSegment(Vector(1, 1, 0), Geometry::MakeLineWithTwoVec(two, two)).Vz);
}

TEST(Circles, PointTestsInTheGroundPlane)
{
    const Circle circle(Vector(1, 1, 0), 2);
    struct Case {
        Vector point;
        bool in, on, out;
    };
    // Tests use only x and y, so (3,1,5) is on the circle; the on-circle band is narrower than
    // 1e-7, as 3.0000001 is already outside.
    const std::vector<Case> cases = {
        {{1, 1, 0}, true, false, false},       {{3, 1, 5}, false, true, false},
        {{1, -1, 0}, false, true, false},      {{3.0000001, 1, 0}, false, false, true},
        {{2.5, 2.5, -3}, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.in, Circle::IsPointInCircle(c.point, circle)) << Text(c.point);
        EXPECT_EQ(c.on, Circle::IsPointOnCircle(c.point, circle)) << Text(c.point);
        EXPECT_EQ(c.out, Circle::IsPointOutOfCircle(c.point, circle)) << Text(c.point);
    }
}

TEST(Circles, CrossingPointsOfTwoCircles)
{
    struct Case {
        Circle other;
        int count;
        Vector first, second;
    };
    // The base centre sits at z = 7 but crossings come back with z = 0. Against (8,0) radius 5
    // they are x = 4, y = ±3, the +y point first; a single touching point, outside or inside,
    // fills both outputs.
    const Circle base(Vector(0, 0, 7), 5);
    const std::vector<Case> cases = {
        {Circle(Vector(8, 0, 0), 5), 2, {4, 3, 0}, {4, -3, 0}},
        {Circle(Vector(0, 8, 0), 5), 2, {-3, 4, 0}, {3, 4, 0}},
        {Circle(Vector(10, 0, 0), 5), 1, {5, 0, 0}, {5, 0, 0}},
        {Circle(Vector(3, 0, 0), 2), 1, {5, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector p1(9, 9, 9), p2(9, 9, 9);
        EXPECT_EQ(c.count, base.GetIntersection(c.other, p1, p2)) << Text(c.other);
        ExpectNear(c.first, p1, Text(c.other));
        ExpectNear(c.second, p2, Text(c.other));
    }
    Vector p1, p2;
    // Zero when the circles are apart or one lies inside the other.
    EXPECT_EQ(0, base.GetIntersection(Circle(Vector(20, 0, 0), 5), p1, p2));
    EXPECT_EQ(0, base.GetIntersection(Circle(Vector(1, 0, 0), 1), p1, p2));
    // Circles about one centre have no single crossing point, also when identical.
    EXPECT_EQ(0, base.GetIntersection(base, p1, p2));
    EXPECT_EQ(0, base.GetIntersection(Circle(Vector(0, 0, 0), 3), p1, p2));
}

TEST(Circles, LineCrossingsComeInOrderAlongTheLine)
{
    const Circle circle(Vector(1, 1, 4), 2);
    Vector first, second;
    // The line runs both ways from its point: the crossings come in the order of the direction, so
    // reversing it swaps them, and a tangent line gives the same point twice.
    ASSERT_TRUE(Geometry::GetIntersectionLineToCircle(Line(Vector(-5, 1, 2), Vector(1, 0, 0)), circle, first, second));
    ExpectNear(Vector(-1, 1, 0), first);
    ExpectNear(Vector(3, 1, 0), second);
    ASSERT_TRUE(Geometry::GetIntersectionLineToCircle(Line(Vector(-5, 1, 0), Vector(-2, 0, 0)), circle, first, second));
    ExpectNear(Vector(3, 1, 0), first);
    ExpectNear(Vector(-1, 1, 0), second);
    ASSERT_TRUE(Geometry::GetIntersectionLineToCircle(Line(Vector(3, -7, 0), Vector(0, 1, 0)), circle, first, second));
    ExpectNear(Vector(3, 1, 0), first);
    ExpectNear(Vector(3, 1, 0), second);

    const Vector untouched(9, 9, 9);
    first = second = untouched;
    // y = 4 is 3 from the centre, beyond the radius 2; on false both outputs stay untouched.
    EXPECT_FALSE(Geometry::GetIntersectionLineToCircle(Line(Vector(-5, 4, 0), Vector(1, 0, 0)), circle, first, second));
    // A line without a ground direction crosses nothing, even from inside.
    EXPECT_FALSE(Geometry::GetIntersectionLineToCircle(Line(Vector(1, 1, 0), Vector(0, 0, 1)), circle, first, second));
    EXPECT_EQ(untouched, first);
    EXPECT_EQ(untouched, second);
}

TEST(Circles, TangentsFromAPoint)
{
    const Circle unit(Vector(0, 0, 0), 1);
    Line t1, t2;
    // From 2 away, the tangent makes asin(1/2) = 30 degrees with the direction to the centre at
    // 180, so the directions are ±150; t1's length is the distance 2 to the centre, not the
    // tangent length.
    ASSERT_TRUE(Geometry::GetTangentToCircle(Vector(2, 0, 0), unit, t1, t2));
    EXPECT_EQ(Vector(2, 0, 0), t1.vPoint);
    EXPECT_EQ(Vector(2, 0, 0), t2.vPoint);
    EXPECT_NEAR(-150, t1.vVector.GetXYAngle(), 1e-9);
    EXPECT_NEAR(150, t2.vVector.GetXYAngle(), 1e-9);
    EXPECT_NEAR(2, t1.vVector.GetMod(), kEps);

    // From a point on the circle both tangents are the same, direction (0,−1,0); from inside there
    // is none and the lines stay as they were.
    ASSERT_TRUE(Geometry::GetTangentToCircle(Vector(1, 0, 0), unit, t1, t2));
    ExpectNear(Vector(0, -1, 0), t1.vVector);
    ExpectNear(Vector(0, -1, 0), t2.vVector);

    const Line before = t1;
    EXPECT_FALSE(Geometry::GetTangentToCircle(Vector(0.5, 0, 0), unit, t1, t2));
    EXPECT_EQ(before, t1);
}

TEST(GeometryMeasures, DistancesProjectionsAndTurns)
{
    // √(3² + 4² + 12²) = √169 = 13.
    EXPECT_DOUBLE_EQ(13, Geometry::GetDistance(Vector(1, 1, 1), Vector(4, 5, 13)));

    double height = 0;
    EXPECT_NEAR(4, Geometry::GetDistToPointA(5, 3, 4, height), kEps);
    EXPECT_NEAR(3, height, kEps);

    // The last argument is the point projected onto the line through the first two; the distance
    // is unclamped, so (7,0) against (1,1)→(1,5) gives (6,−1)·(0,1) = −1.
    EXPECT_NEAR(3, Geometry::GetProjectionDistance(Vector(), Vector(2, 0, 0), Vector(3, 5, 0)), kEps);
    EXPECT_NEAR(-1, Geometry::GetProjectionDistance(Vector(1, 1, 0), Vector(1, 5, 0), Vector(7, 0, 0)), kEps);

    // The turn is in the ground plane and z is kept: (√3,0,1) turned 180 degrees is (−√3,0,1).
    ExpectNear(Vector(0, 1, 0), Geometry::MakeVectorFromVectorAndAngle(Vector(1, 0, 0), 90));
    ExpectNear(Vector(-std::sqrt(3.0), 0, 1),
               Geometry::MakeVectorFromVectorAndAngle(Vector(std::sqrt(3.0), 0, 1), 180));
    const Line turned =
        Geometry::MakeLineFromLineAndAngle(Geometry::MakeLineWithTwoVec(Vector(1, 1, 0), Vector(3, 1, 0)), -90);
    EXPECT_EQ(Vector(1, 1, 0), turned.vPoint);
    ExpectNear(Vector(0, -2, 0), turned.vVector);
    // The turned line keeps its start, but vPoint2 is not carried over and stays zero.
    EXPECT_EQ(Vector(), turned.vPoint2);

    const Line east(Vector(), Vector(1, 0, 0));
    // Angles are signed and normalised across the ±180 seam: from 170 to −170 is 20.
    EXPECT_NEAR(-135, Geometry::GetAngleBetweenLines(east, Line(Vector(), Vector(-1, -1, 0))), 1e-9);
    EXPECT_NEAR(20,
                Geometry::GetAngleBetweenLines(Line(Vector(), Vector::DistAndDirectionMakeVector(1, 170, 0)),
                                               Line(Vector(), Vector::DistAndDirectionMakeVector(1, -170, 0))),
                1e-9);

    // A landmark seen 1 m straight ahead at (3, 0, 0) puts the observer at (2, 0, 0).
    const Polar seen = Geometry::ChangeCalPolarGivePos(Polar(1, 0, 0), Vector(3, 0, 0), Vector(2, 2, 0));
    EXPECT_NEAR(2, seen.Px, kEps);
    // The returned polar is the point (2,2,0) seen from that observer: 2 m away at heading 90.
    EXPECT_NEAR(90, seen.Py, kEps);
    EXPECT_NEAR(0, seen.Pz, kEps);

    Vector inter(1, 2, 3);
    // Two lines meeting only at their shared start give false, and inter is left as it was.
    EXPECT_FALSE(Geometry::GetIntersectionPointSegment(east, Line(Vector(), Vector(0, 1, 0)), inter));
    EXPECT_EQ(Vector(1, 2, 3), inter);
}

}  // namespace
