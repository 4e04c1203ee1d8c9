#pragma once
// Every animator parameter the game sets, with the exact name the motion drivers read.

#include <string_view>

namespace anim {

inline constexpr std::string_view Walk = "Walk";        // bool: a character walks
inline constexpr std::string_view Open = "Open";        // bool: the front door stands open
inline constexpr std::string_view Opening = "Opening";  // bool: the rider's window stands open
inline constexpr std::string_view Sumir = "Sumir";      // bool: a cash piece vanishes
inline constexpr std::string_view EndAnim = "EndAnim";  // bool: the move hint ends
inline constexpr std::string_view Enter = "Enter";      // bool: a panel slides in
inline constexpr std::string_view Out = "Out";          // bool: a panel slides out
inline constexpr std::string_view Double = "Double";    // bool: the boost runs
inline constexpr std::string_view Desativado = "Desativado";  // bool: the boost is locked
inline constexpr std::string_view Parado = "Parado";      // bool: the rider waits at the counter
inline constexpr std::string_view Indo = "Indo";          // bool: the rider rides off
inline constexpr std::string_view Voltando = "Voltando";  // bool: the rider rides back
inline constexpr std::string_view Shake = "Shake";        // trigger: a refused object shakes

}  // namespace anim
