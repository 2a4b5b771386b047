/*
 * Starts each joint entry at zero speed, uncommanded and with nothing owed.
 */
#include "hjctrl.h"

HJCtrl::HJCtrl() : fAngle(0), bCtrled(false), bChanged(false) {}
