/*
 * Tests the cubic Spline, which is built from knots and end slopes by SetBreakPoints, accepted or
 * rejected by General, and then evaluated by GetYGivenX for the value or the derivative whose
 * order is its second argument. The cases cover exact results for two knots, interpolation through
 * uneven knots, natural ends against prescribed slopes around the 0.99e30 threshold, and how bad
 * input is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "spline.h"

namespace {

// Builds from equal-length vectors and fails the current test unless General accepts the knots;
// both end slopes default to zero.
Spline Built(const std::vector<float>& x, const std::vector<float>& y, float yp1 = 0.0f, float ypn = 0.0f)
{
    Spline s;
    s.SetBreakPoints(x.data(), y.data(), static_cast<int>(x.size()), yp1, ypn);
    EXPECT_TRUE(s.General());
    return s;
}

}  // namespace

TEST(Spline, TwoKnotsWithFlatEndsGiveTheSmoothStep)
{
    const Spline s = Built({1.0f, 3.0f}, {2.0f, 6.0f});
    for (float x = 1.0f; x <= 3.0f; x += 0.125f) {
        // With zero slopes at both ends, two knots give the Hermite step y = 2 + 4(3u² - 2u³),
        // with u running from 0 to 1 over [1, 3]; at x = 2, u = 1/2 gives 2 + 4 * 0.5 = 4.
        const float u = (x - 1.0f) / 2.0f;
        EXPECT_NEAR(s.GetYGivenX(x, 0), 2.0f + 4.0f * (3 * u * u - 2 * u * u * u), 1e-5f) << x;
    }
    EXPECT_NEAR(s.GetYGivenX(1.0f, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(s.GetYGivenX(3.0f, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(s.GetYGivenX(2.0f, 1), 3.0f, 1e-5f);  // 6 * 4 * u (1 - u) / 2 at u = 1/2
    EXPECT_EQ(s.GetYGivenX(2.0f, 3), 0.0f);

    // Before the first knot the end cubic goes on.
    const float u = -0.25f;
    EXPECT_NEAR(s.GetYGivenX(0.5f, 0), 2.0f + 4.0f * (3 * u * u - 2 * u * u * u), 1e-5f);
}

TEST(Spline, KnotsAreHitAndFlatDataStaysFlat)
{
    const std::vector<float> x = {0.0f, 0.014f, 0.035f, 0.07f, 0.084f};
    const std::vector<float> y = {0.05f, 0.07f, 0.12f, 0.06f, 0.05f};
    const Spline s = Built(x, y);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(s.GetYGivenX(x[i], 0), y[i], 1e-6f) << i;

    // Equal values with zero end slopes leave every second derivative at zero, so the curve stays
    // exactly 0.21 even beyond both end knots.
    const Spline flat = Built({0.0f, 1.0f, 2.5f}, {0.21f, 0.21f, 0.21f});
    for (float t = -0.5f; t < 3.0f; t += 0.25f)
        EXPECT_FLOAT_EQ(flat.GetYGivenX(t, 0), 0.21f) << t;
}

TEST(Spline, NaturalEndsOnlyAboveTheThreshold)
{
    const std::vector<float> x = {0.0f, 1.0f, 2.0f};
    const std::vector<float> y = {0.0f, 1.0f, 0.0f};
    // End slopes of 1e30 select natural ends, so the second derivative is zero at the first and
    // last knot.
    const Spline natural = Built(x, y, 1e30f, 1e30f);
    EXPECT_NEAR(natural.GetYGivenX(0.0f, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(natural.GetYGivenX(2.0f, 2), 0.0f, 1e-6f);
    // Natural ends through (0,0), (1,1), (2,0): y'' = -3 at the middle knot.
    EXPECT_NEAR(natural.GetYGivenX(1.0f, 2), -3.0f, 1e-5f);

    // The threshold is compared in double: the float nearest 0.99e30 lies just
    // above it, the one below it is still a (huge) prescribed slope.
    const Spline justAbove = Built(x, y, 0.99e30f, 0.99e30f);
    EXPECT_NEAR(justAbove.GetYGivenX(0.0f, 2), 0.0f, 1e-6f);
    const float below = std::nextafter(0.99e30f, 0.0f);
    const Spline prescribed = Built(x, y, below, below);
    EXPECT_GT(std::fabs(prescribed.GetYGivenX(0.0f, 2)), 1e20f);
    // Ordinary end slopes come back as the first derivative at the end knots.
    const Spline slopes = Built(x, y, 2.0f, -2.0f);
    EXPECT_NEAR(slopes.GetYGivenX(0.0f, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(slopes.GetYGivenX(2.0f, 1), -2.0f, 1e-5f);
}

TEST(Spline, BadInputIsReported)
{
    Spline equalKnots;
    // The repeated x = 1 makes General fail; starting at x + 1 gives two knots that share x = 1.
    const float x[] = {0.0f, 1.0f, 1.0f, 2.0f};
    const float y[] = {0.0f, 1.0f, 2.0f, 3.0f};
    equalKnots.SetBreakPoints(x, y, 4, 0.0f, 0.0f);
    EXPECT_FALSE(equalKnots.General());
    Spline sameX;
    sameX.SetBreakPoints(x + 1, y, 2, 0.0f, 0.0f);
    EXPECT_FALSE(sameX.General());
    testing::internal::CaptureStdout();
    // Evaluating a rejected spline prints the splint message, with no newline.
    sameX.GetYGivenX(1.0f, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Bad x input to routine splint");

    const Spline s = Built({0.0f, 1.0f}, {0.0f, 1.0f});
    testing::internal::CaptureStdout();
    // A negative derivative order prints an error and yields 0.
    EXPECT_EQ(s.GetYGivenX(0.5f, -1), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(Spline) GetYGivenX der error");

    // Fewer than two knots: nothing to interpolate, and nothing is read.
    Spline empty;
    EXPECT_FALSE(empty.General());
    EXPECT_EQ(empty.GetYGivenX(0.5f, 0), 0.0f);
    Spline single;
    single.SetBreakPoints(x, y, 1, 0.0f, 0.0f);
    EXPECT_FALSE(single.General());
    EXPECT_EQ(single.GetYGivenX(0.5f, 0), 0.0f);

    // A copy rebuilt with SetBreakPoints follows only its new knots: flat 4 over [0, 2].
    const Spline replaced = Spline(x, y, 2);  // the second constructor takes zero end slopes
    Spline again = replaced;
    const float x2[] = {0.0f, 2.0f};
    const float y2[] = {4.0f, 4.0f};
    again.SetBreakPoints(x2, y2, 2, 0.0f, 0.0f);
    ASSERT_TRUE(again.General());
    EXPECT_FLOAT_EQ(again.GetYGivenX(1.0f, 0), 4.0f);
}
