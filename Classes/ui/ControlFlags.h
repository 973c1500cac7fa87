#pragma once

/// While set, dialogs and the in-game scene ignore the back key (a tutorial tip is guiding the player).
extern bool m_id_Control_backKey;
/// While set, the world map ignores the back key.
extern bool m_b_Control_BackKey_Map;
/// While false, the world map's buttons do nothing (the map is still being built); its first poll sets it.
extern bool _canClick;
