#pragma once

// The layers of the world scene.
namespace game::z_order {

inline constexpr int SUB_SCENE_ZORDER = 0;
inline constexpr int BATTLE_ROOM_ZORDER = 3;
// Panels that are not modal count up from here.
inline constexpr int WORLD_PANEL_ZORDER = 1000;
inline constexpr int COMMON_MASK_ZORDER = 1100;
// Modal panels count up from here.
inline constexpr int MODAL_PANEL_ZORDER = 1200;
inline constexpr int PROMPT_PANEL_ZORDER = 1400;
inline constexpr int NOVICE_ZORDER = 1500;
inline constexpr int ALERT_PANEL_ZORDER = 1600;

}  // namespace game::z_order
