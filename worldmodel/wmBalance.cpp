// The balance monitor (fall flags from the gyroscope and the foot contact)
// and the latching fall classification.
#include <cmath>
#include <iostream>

#include "msgparse.h"
#include "testreset.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

namespace {

const int kGyroSamples = 25;

// Lying flat shows as both contact points this far toward the toes or the
// heels of a foot 0.16 m long; a shorter foot never reaches it, so the
// distance scales with the foot.
const double kLyingContactY = 0.07;
const double kLongFootLength = 0.16;

// Length of the foot that carries the pressure sensor, by robot type: the toe
// model's foot ends where its toe begins.
const double kFootLength[] = {0.16, 0.16, 0.16, 0.16, 0.1245};

// Feet that carry more than this stand on the ground: lying down they carry
// only the legs, about 2-17 N, standing the whole body, about 45 N.
const double kStandingLoad = 25;

// Perceptions in a row touching the ground with neither foot, counted from
// one that touched, that make a side fall (1 s): a robot on its feet always
// has one down.
const int kNoContactPerceptions = 50;

// Perceptions at most this far apart in server time follow one another: the
// server steps 0.02 s, the margin takes up the rounding of its time stamps.
const double kNextPerceptionWithin = 0.03;

// A torso at rest shows gravity, about 9.8 m/s^2, along its z axis when
// upright and across it when lying, whatever the legs do; legs that keep
// walking against the ground meet none of the contact or gyro rules. The
// reading is smoothed per perception, and lying must hold for half a second.
const double kAccSmoothing = 0.2;
const double kAccUprightBelow = 4;  // |z| under this: the torso is not upright
const double kAccAcrossAbove = 6;   // |(x, y)| over this: it lies
const int kAccLyingPerceptions = 25;
const double kGravity = 9.81;

// Counters of the balance monitor; they count calls, and the role steps call
// the monitor besides the world-model update.
struct BalanceCounts {
    double GyroX[kGyroSamples] = {};
    double GyroY[kGyroSamples] = {};
    int GyroXpoint = 0;
    int GyroYpoint = 0;
    int FrpLcount = 0;
    int FrpRcount = 0;
    int Frpl = 0;
    int Frpr = 0;
    int FrpUcount = 0;
    int FrpDcount = 0;
    int NoContact = 0;
    bool bNoContactCounts = false;
    int AccLying = 0;  // perceptions in a row with the smoothed torso lying
};

struct BalanceState {
    BalanceCounts counts;
    double dLastPerception = 0;
    // Smoothed accelerometer, starting upright.
    double accX = 0;
    double accY = 0;
    double accZ = kGravity;
};

BalanceState& Balance()
{
    static BalanceState state;
    return state;
}

// Stores a gyro sample in its ring; a rate above 50 deg/s asks for the sum
// of the ring, a quieter one reports 0 so that no flag can be raised.
double PushGyroSample(double* ring, int& point, double rate)
{
    ring[point] = rate;
    point = (point + 1) % kGyroSamples;
    if (std::fabs(rate) <= 50)
        return 0;
    double sum = 0;
    for (int i = 0; i < kGyroSamples; ++i)
        sum += ring[i];
    return sum;
}

// Counts calls while a condition holds; true (and back to 0) once above the limit.
bool CountUp(int& count, int limit)
{
    if (++count > limit) {
        count = 0;
        return true;
    }
    return false;
}

// Counts calls while bHolds, back to 0 when it does not; a paused call that
// holds keeps the count.
bool CountWhile(bool bHolds, bool bPaused, int& count, int limit)
{
    if (!bHolds) {
        count = 0;
        return false;
    }
    return !bPaused && CountUp(count, limit);
}

// Two opposite leanings counted against each other: a call leaning one way
// restarts the other count, a call leaning neither way restarts both. The
// first is tested first. A paused call leaning either way keeps both counts.
void CountLeaning(bool bFirst, bool bSecond, bool bPaused, int& first, int& second, int limit, bool& flagFirst,
                  bool& flagSecond)
{
    if (bPaused && (bFirst || bSecond))
        return;
    if (bFirst) {
        second = 0;
        if (CountUp(first, limit))
            flagFirst = true;
    } else if (bSecond) {
        first = 0;
        if (CountUp(second, limit))
            flagSecond = true;
    } else {
        first = 0;
        second = 0;
    }
}

// Score a gyro rate adds to the latching classification, by tiers of |rate|.
struct RateTier {
    double above;
    int score;
};

const RateTier kRateTiers[] = {
    {130, 12}, {100, 10}, {80, 7}, {65, 6}, {50, 5}, {35, 4}, {20, 2}, {10, 1},
};

int RateScore(double rate, bool bHighTiers)
{
    const double a = std::fabs(rate);
    for (const RateTier& tier : kRateTiers) {
        if (!bHighTiers && tier.above >= 100)
            continue;
        if (a > tier.above)
            return tier.score;
    }
    return 0;
}

// Load of a foot sensor; the server reports one only while it touches, so a
// reading from an earlier perception carries nothing.
double Load(const FRPInfo& sensor, double dNow)
{
    return sensor.dTime == dNow ? sensor.dz : 0;
}

int Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

void AddRateScore(int& score, int& lastSign, double rate, bool bHighTiers)
{
    score += RateScore(rate, bHighTiers);
    const int sign = Sign(rate);
    if (sign != 0 && lastSign != 0 && sign != lastSign)
        score = score > 20 ? score - 20 : 0;
    if (sign != 0)
        lastSign = sign;
}

}  // namespace

void WorldModel::UpdateRobotblance()
{
    BalanceState& bal = Balance();
    BalanceCounts& st = bal.counts;
    const bool bNewPerception = m_dServerTime != bal.dLastPerception;
    const double dStep = m_dServerTime - bal.dLastPerception;
    if (bNewPerception) {
        bal.dLastPerception = m_dServerTime;
        bal.accX += kAccSmoothing * (m_Acc.dx - bal.accX);
        bal.accY += kAccSmoothing * (m_Acc.dy - bal.accY);
        bal.accZ += kAccSmoothing * (m_Acc.dz - bal.accZ);
    }

    const double sumX = PushGyroSample(st.GyroX, st.GyroXpoint, m_Gyro.dx);
    const double sumY = PushGyroSample(st.GyroY, st.GyroYpoint, m_Gyro.dy);
    if (std::fabs(m_Gyro.dy) > 50)
        std::cout << m_Gyro.dy << "  ,  " << sumY;

    // A get-up swings the legs up and rolls the torso: no rule may take that
    // for a new fall and cut it short. The counts start afresh after it.
    if (IsGettingUp()) {
        st = BalanceCounts();
        return;
    }

    if (sumX < -2500 && !m_GYRIsCouch)
        m_GYRIsGrovel = true;
    if (sumX > 2500 && !m_GYRIsGrovel)
        m_GYRIsCouch = true;
    if (sumY < -2300)
        m_GYRIsLeftfall = true;
    if (sumY > 2300)
        m_GYRIsRightfall = true;

    // A robot standing on its feet has not fallen, whatever its contact
    // points show: the counts below pause while the feet bear its weight. A
    // lying robot's legs press the ground now and then, so a pause does not
    // restart them. A lifted foot keeps its last contact point.
    const double load = Load(m_frp_lf, m_dServerTime) + Load(m_frp_rf, m_dServerTime) +
                        Load(m_frp_lf1, m_dServerTime) + Load(m_frp_rf1, m_dServerTime);
    const bool standing = load > kStandingLoad;

    // Side fall: both contact points near the middle of the foot lengthwise
    // and shifted sideways together.
    const double l = m_frp_lf.cx;
    const double r = m_frp_rf.cx;
    if (std::fabs(m_frp_lf.cy) < 0.07 && std::fabs(m_frp_rf.cy) < 0.07) {
        const bool leftLean = l + r < -0.07 || (l <= -0.04 && (r <= 0 || r == 0.04));
        const bool rightLean = l + r > 0.07 || (r >= 0.04 && l >= 0);
        CountLeaning(leftLean, rightLean, standing, st.FrpLcount, st.FrpRcount, 100, m_FRPIsLeftfall,
                     m_FRPIsRightfall);
    }

    // Contact values come with two decimals, so the foot's outer edge is hit exactly.
    if (CountWhile(l == -0.04, standing, st.Frpl, 200))
        m_FRPIsLeftfall = true;
    if (CountWhile(r == 0.04, standing, st.Frpr, 200))
        m_FRPIsRightfall = true;

    // Lying flat: both contact points at the toes or both at the heels.
    const double lying = m_dLyingContactY;
    const bool toes = m_frp_lf.cy > lying && m_frp_rf.cy > lying;
    const bool heels = m_frp_lf.cy < -lying && m_frp_rf.cy < -lying;
    CountLeaning(toes, heels, standing, st.FrpUcount, st.FrpDcount, 40, m_cIsGrovel, m_cIsCouch);

    if (!bNewPerception)
        return;

    // Lying on its side the robot touches the ground with neither heels nor
    // toes, often with no part of a foot at all, so no contact point above
    // shows it; the side is the one the last contact points leaned to.
    if (load > 0) {
        st.NoContact = 0;
        st.bNoContactCounts = true;
    } else if (dStep <= 0 || dStep > kNextPerceptionWithin) {
        st.bNoContactCounts = false;
    } else if (st.bNoContactCounts && CountUp(st.NoContact, kNoContactPerceptions)) {
        st.bNoContactCounts = false;
        if (l + r < 0)
            m_FRPIsLeftfall = true;
        else
            m_FRPIsRightfall = true;
    }

    // The backstop: a torso lying for half a second with no fall shown gets
    // the flag of the get-up that fits. Counted afresh once a flag is
    // cleared: after the arm motion's roll the next flag tells how the torso
    // lies now, not how it lay before. Off while the fall check is off: the
    // goalkeeper's dive lies on purpose.
    if (!IsTorsoLying() || !m_bNeedCheckFall || IsFallOver()) {
        st.AccLying = 0;
        return;
    }
    if (++st.AccLying < kAccLyingPerceptions)
        return;
    st.AccLying = 0;
    RaiseLyingFlag(bal.accX, bal.accY);
}

bool WorldModel::IsTorsoLying() const
{
    const BalanceState& bal = Balance();
    return std::fabs(bal.accZ) < kAccUprightBelow && std::hypot(bal.accX, bal.accY) > kAccAcrossAbove;
}

bool WorldModel::IsTorsoUpright() const
{
    return Balance().accZ >= kAccUprightBelow;
}

// A reading smoothed at an earlier perception (the monitor does not run
// while the fall check is off) tells nothing about the torso now.
bool WorldModel::IsTorsoLeaningBack() const
{
    const BalanceState& bal = Balance();
    return bal.dLastPerception == m_dServerTime && bal.accY > 0;
}

// y is the torso's forward axis: lying face down it reads -9.7, on the back
// +9.8; lying on the left side x reads +9.7.
void WorldModel::RaiseLyingFlag(double dAccX, double dAccY)
{
    if (std::fabs(dAccY) >= std::fabs(dAccX)) {
        if (dAccY < 0)
            m_cIsGrovel = true;
        else
            m_cIsCouch = true;
    } else if (dAccX > 0) {
        m_FRPIsLeftfall = true;
    } else {
        m_FRPIsRightfall = true;
    }
}

void WorldModel::MarkGettingUp()
{
    m_dGettingUpAt = m_dServerTime;
}

bool WorldModel::IsGettingUp() const
{
    const double dSince = m_dServerTime - m_dGettingUpAt;
    return dSince >= 0 && dSince <= kNextPerceptionWithin;
}

void WorldModel::SetRobotType(int iType)
{
    const int iTypes = static_cast<int>(sizeof(kFootLength) / sizeof(kFootLength[0]));
    const double dFoot = iType >= 0 && iType < iTypes ? kFootLength[iType] : kLongFootLength;
    m_dLyingContactY = kLyingContactY * dFoot / kLongFootLength;
}

bool WorldModel::HasShortFeet() const
{
    return m_dLyingContactY < kLyingContactY;
}

bool WorldModel::IsFallOver() const
{
    return m_cIsCouch || m_cIsGrovel || m_FRPIsLeftfall || m_FRPIsRightfall || m_GYRIsLeftfall ||
           m_GYRIsRightfall;
}

void WorldModel::UpdateFallState(int iClearType)
{
    static int sr1 = 0;
    static int sr2 = 0;

    if (iClearType > 0) {
        if (iClearType == 1)
            m_FallState = FALL_NONE;
        sr1 = 0;
        sr2 = 0;
        CheckIsFall(true);
        DetectFallState_GYRO(true);
        return;
    }

    // One classification per fall, until the state is reset.
    if (m_FallState != FALL_NONE)
        return;
    if (CheckIsFall(false))
        sr1 = FALL;
    const FALLTYPE gyro = DetectFallState_GYRO(false);
    if (gyro != FALL_NONE)
        sr2 = gyro;

    if (sr2 == FALL_UP || sr2 == FALL_DOWN) {
        m_FallState = static_cast<FALLTYPE>(sr2);
        std::cout << "Fall_Gyro" << "\n";
    } else if (sr1 == FALL) {
        const double lean = m_vSelfPos.Vz < 0.15 ? SenseParse.m_PolBallPos.PolPos.Pz : m_Gyro.dx;
        m_FallState = lean > 0 ? FALL_UP : FALL_DOWN;
    }
}

FALLTYPE WorldModel::DetectFallState_GYRO(bool bClear)
{
    static int iNumX = 0;
    static int iNumY = 0;
    static int iLastSignX = 0;
    static int iLastSignY = 0;

    if (bClear) {
        iNumX = iNumY = iLastSignX = iLastSignY = 0;
        return FALL_NONE;
    }

    AddRateScore(iNumX, iLastSignX, m_Gyro.dx, true);
    AddRateScore(iNumY, iLastSignY, m_Gyro.dy, false);

    FALLTYPE result = FALL_NONE;
    const double rates[2] = {m_Gyro.dx, m_Gyro.dy};
    int* scores[2] = {&iNumX, &iNumY};
    for (int k = 0; k < 2; ++k) {
        int& score = *scores[k];
        if (score < 80 || m_vSelfPos.Vz >= 0.25)
            continue;
        if (std::fabs(rates[k]) >= 15) {
            result = m_Gyro.dx > 0 ? FALL_UP : FALL_DOWN;
            score = 0;
        } else {
            score -= 15;
        }
    }
    return result;
}

bool WorldModel::CheckIsFall(bool bClear)
{
    static int iNum_L = 0;
    static int iNum_R = 0;
    static int iNum_H = 0;

    if (bClear) {
        iNum_L = iNum_R = iNum_H = 0;
        return false;
    }

    iNum_H = m_vSelfPos.Vz < 0.15 ? iNum_H + 1 : 0;
    iNum_L = m_frp_lf.dz <= 0.08 ? iNum_L + 1 : 0;
    iNum_R = m_frp_rf.dz <= 0.08 ? iNum_R + 1 : 0;
    const bool fallen = iNum_H > 80 || iNum_L >= 120 || iNum_R >= 120 || (iNum_L >= 70 && iNum_R >= 70);
    if (fallen)
        iNum_L = iNum_R = iNum_H = 0;
    return fallen;
}

void ResetBalanceMonitorForTests()
{
    Balance() = BalanceState();
}
