/*
 * At start no back key is blocked and map clicks are off.
 */
#include "ui/ControlFlags.h"

bool m_id_Control_backKey = false;
bool m_b_Control_BackKey_Map = false;
bool _canClick = false;
