#pragma once

#include <string>

#include "rig/player.h"

namespace game {
class NoviceSubScene;
}

// The ways through the first screens, by real touches.
namespace rig {

// From the login scene: signs in as a guest and enters the preselected server.
void EnterAsGuest(Player& player);

// Signs out of the world and back in as the same guest, up to the world scene again.
void SignInAgain(Player& player);

// Signs in as a guest, enters the preselected server and names a leader. For a "default" channel.
void CreateLeaderByTouch(Player& player, const std::string& name);

// Once a new leader is named: runs until the server has made it, and leaves the first lesson out.
void SkipFirstLesson(Player& player);

// The lessons that won maze events start have tests of their own; elsewhere they would keep every
// touch from the screens below. Once in the world, leaves them all out.
void LeaveLessonsOut(Player& player);

// The running world scene's lessons.
game::NoviceSubScene& Lessons(Player& player);

// Starts the shipped lesson at once, as its moment would, with no other lesson able to start. False
// when it does not start.
bool StartShippedLesson(Player& player, int lesson);

// Taps the lesson that shows, if one does, through to its end, as a player reading it would.
void SitThroughLesson(Player& player);

// A new player, from the logo to the home camp with nothing open over it but, if asked for, the
// first lesson.
void EnterWorld(Player& player, bool with_first_lesson = false);

}  // namespace rig
