// Own position from pairs of seen landmarks, headings from their bearings.
#include <cmath>
#include <iostream>

#include "msgparse.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

// The one shared instance of the stateless geometric constructions.
Geometry geometry;

namespace {

// Landmark positions for the left side, by Flag_ID, in units of half the
// field length, half the field width, half the goal width and the goal
// height; the right side is the half turn of the same table.
struct FlagRow {
    double halfLengths;
    double halfWidths;
    double halfGoalWidths;
    double goalHeights;
};
const FlagRow kFlagTable[FLAG_NUM] = {
    {-1, 1, 0, 0},   // F1L
    {-1, 0, 1, 1},   // G1L
    {-1, 0, -1, 1},  // G2L
    {-1, -1, 0, 0},  // F2L
    {1, 1, 0, 0},    // F1R
    {1, 0, 1, 1},    // G1R
    {1, 0, -1, 1},   // G2R
    {1, -1, 0, 0},   // F2R
};

// A pairless call keeps the last result for this many calls.
const int kPairlessCallsKept = 15;
// A new position closer than this to the old one is not taken.
const double kMinPositionChange = 0.02;
// A heard position must lie farther than this from the last one to be taken.
const double kMinHeardChange = 0.15;
// Height given to a position taken from a team message.
const double kHeardPosHeight = 0.4;
// The eye height behind the landmark distances; it cancels out of the pair offset.
const double kEyeHeightSquared = 0.16;

// An own position farther than this outside the field lines comes from a
// bad sighting (a tilted camera, a robot on the ground) or a garbled
// message: it is never taken.
const double kOffFieldMargin = 1.0;

bool NearField(const Vector& pos, double fieldLength, double fieldWidth)
{
    return std::fabs(pos.Vx) <= fieldLength / 2 + kOffFieldMargin &&
           std::fabs(pos.Vy) <= fieldWidth / 2 + kOffFieldMargin;
}

double GroundDistance(const Vector& a, const Vector& b)
{
    Vector d = a - b;
    d.SetVz(0);
    return d.GetMod();
}

// Field positions of teammates 2 and 3 in a decoded team message: x and y.
struct HeardSelfField {
    int unum;
    int x;
    int y;
};
const HeardSelfField kHeardSelfFields[] = {{2, 14, 18}, {3, 22, 26}};
const int kHeardFieldLast = 3;  // a player field spans four characters

}  // namespace

void WorldModel::InitFlagPos()
{
    const double s = m_bIsLeft ? 1 : -1;
    for (int i = 0; i < FLAG_NUM; ++i) {
        const FlagRow& row = kFlagTable[i];
        m_vFlagPos[i] = Vector(s * row.halfLengths * m_dFieldLength / 2,
                               s * (row.halfWidths * m_dFieldWidth / 2 + row.halfGoalWidths * m_dGoalWidth / 2),
                               row.goalHeights * m_dGoalHeight);
    }
}

double WorldModel::NormalizeAng(double dAng) const
{
    return Geometry::NormalizeAng(dAng);
}

void WorldModel::NormalizeAngle(double& dAng) const
{
    dAng = Geometry::NormalizeAng(dAng);
}

double WorldModel::GetFaceAngInGlobal(int iFlagID) const
{
    const double bearing = (m_vFlagPos[iFlagID] - m_vSelfPos).GetXYAngle();
    return NormalizeAng(bearing - SenseParse.m_PolFlagPos[iFlagID].PolPos.Py);
}

// Headings are averaged as angles: each one is taken on the turn nearest to
// the first, so that 170 and -170 give 180, not 0.
double WorldModel::GetFaceAngInGlobalEx() const
{
    double first = 0;
    double sum = 0;
    int count = 0;
    for (int i = 0; i < FLAG_NUM; ++i) {
        if (!SenseParse.m_PolFlagPos[i].bCanSee)
            continue;
        const double a = GetFaceAngInGlobal(i);
        if (std::fabs(a) < 5 || std::fabs(a) > 175)
            return a;
        if (count == 0)
            first = a;
        sum += first + NormalizeAng(a - first);
        ++count;
    }
    if (count > 0)
        return NormalizeAng(sum / count);
    double lastBodyAng = 0;
    BodyAngleQ.getLast(lastBodyAng);
    return NormalizeAng(lastBodyAng + m_HJ[JID_HEAD_1].fAngle);
}

double WorldModel::GetBodyAng(double dFaceAngInGlobal) const
{
    return NormalizeAng(dFaceAngInGlobal - m_HJ[JID_HEAD_1].fAngle);
}

// Every pair of landmarks seen in this perception gives one candidate
// position; their mean is the position. A pair whose distances and
// separation form no triangle, or whose landmarks coincide (as in the table
// before the side is known), gives none.
bool WorldModel::Location()
{
    static int iSee = 0;
    static bool CanLoca = false;

    Vector sum;
    int candidates = 0;
    const PolPosInfo* seen = SenseParse.m_PolFlagPos;
    for (int i = 0; i < FLAG_NUM; ++i) {
        if (!seen[i].bCanSee)
            continue;
        for (int j = i + 1; j < FLAG_NUM; ++j) {
            if (!seen[j].bCanSee)
                continue;
            const double ri = seen[i].PolPos.Px;
            const double rj = seen[j].PolPos.Px;
            Vector u = m_vFlagPos[j] - m_vFlagPos[i];
            u.SetVz(0);
            const double D = u.GetMod();
            if (!(D > 0))
                continue;
            // Offset of the foot of the position on the pair's line, from the
            // midpoint toward landmark j, and the distance from that line.
            const double t = ((squ(ri) - kEyeHeightSquared) - (squ(rj) - kEyeHeightSquared)) / (2 * D);
            const double hi2 = squ(ri) - squ(D / 2 + t);
            const double hj2 = squ(rj) - squ(D / 2 - t);
            if (!(hi2 >= 0 && hj2 >= 0))
                continue;
            const double h = (std::sqrt(hi2) + std::sqrt(hj2)) / 2;
            Vector candidate = (m_vFlagPos[i] + m_vFlagPos[j]) / 2;
            candidate.SetVz(0);
            candidate = candidate + u * (t / D);
            const Vector n = Vector(-u.Vy, u.Vx, 0) * (h / D);
            candidate = seen[j].PolPos.Py <= seen[i].PolPos.Py ? candidate - n : candidate + n;
            if (!std::isfinite(candidate.Vx) || !std::isfinite(candidate.Vy))
                continue;
            sum = sum + candidate;
            ++candidates;
        }
    }

    // A mean off the field counts as no usable pair.
    const Vector mean = candidates > 0 ? sum / candidates : Vector();
    if (candidates > 0 && !NearField(mean, m_dFieldLength, m_dFieldWidth))
        candidates = 0;
    if (candidates == 0) {
        if (iSee <= kPairlessCallsKept)
            ++iSee;
        if (iSee > kPairlessCallsKept)
            CanLoca = false;
        return CanLoca;
    }
    iSee = 0;
    CanLoca = true;
    if (GroundDistance(mean, m_vSelfPos) >= kMinPositionChange)
        m_vSelfPos = mean;
    return true;
}

void WorldModel::UpdateAngle()
{
    m_dFaceAng = GetFaceAngInGlobalEx();
    std::cout << m_dFaceAng << "\n";
    m_dBodyAng = GetBodyAng(m_dFaceAng);
    BodyAngleQ.enQueueEx(m_dBodyAng);
}

void WorldModel::UpdateSelfPos()
{
    VecPosInfo last;
    MyPosQ.getLast(last);
    if (Location()) {
        MyPosQ.enQueueEx(VecPosInfo(m_vSelfPos, m_dServerTime, false));
        std::cout << "m_vSelfPos by see" << m_vSelfPos << "\n";
    } else if (LocaByHear()) {
        if ((m_vSelfPos - last.vPos).GetMod() > kMinHeardChange) {
            MyPosQ.enQueueEx(VecPosInfo(m_vSelfPos, m_dServerTime, false));
            std::cout << "m_vSelfPos by hear" << m_vSelfPos << "\n";
        } else {
            m_vSelfPos = last.vPos;
        }
    } else {
        m_vSelfPos = last.vPos;
        std::cout << "m_vSelfPos by error" << m_vSelfPos << "\n";
    }
}

bool WorldModel::LocaByHear()
{
    const std::string text = HearInfo();
    if (text.empty() || m_iUnum == 1)
        return false;
    for (const HeardSelfField& field : kHeardSelfFields) {
        if (field.unum != m_iUnum)
            continue;
        if (!IsHearFieldGiven(text, field.x, field.x + kHeardFieldLast) ||
            !IsHearFieldGiven(text, field.y, field.y + kHeardFieldLast))
            return false;
        const Vector heard(GetF(text, field.x, field.x + kHeardFieldLast),
                           GetF(text, field.y, field.y + kHeardFieldLast), kHeardPosHeight);
        if (!NearField(heard, m_dFieldLength, m_dFieldWidth))
            return false;
        m_vSelfPos = heard;
    }
    return true;
}

bool WorldModel::IsHearFieldGiven(const std::string& str, int head, int end) const
{
    if (head < 0 || end <= head || static_cast<size_t>(end) >= str.size())
        return false;
    const char sign = str[head];
    const char units = str[head + 1];
    return (sign == '0' || sign == '-') && units >= '0' && units <= '9';
}

// A fixed-width number of a decoded team message: the sign, then digits
// weighted 1, 0.1, 0.01, ...
double WorldModel::GetF(std::string str, int head, int end) const
{
    if (head < 0 || static_cast<size_t>(head) >= str.size())
        return 0;
    const double sign = str[head] == '-' ? -1 : 1;
    double weight = 1;
    double sum = 0;
    for (int k = head + 1; k <= end && static_cast<size_t>(k) < str.size(); ++k) {
        sum += (str[k] - '0') * weight;
        weight /= 10;
    }
    return sign * sum;
}
