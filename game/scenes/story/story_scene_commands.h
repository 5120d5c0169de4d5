/*
 * Declares the handlers that the story runner calls by keyword, and access to the preload they
 * share. A handler moves the runner on itself, so its caller must not advance the line again.
 */
#pragma once
#include "game/story/story_commands.h"

// Story commands for scenes, saving, time and fades.
namespace game::story {

void cmdPreloadScene(AVGSystem& avg, const CommandContext& c);
void cmdEnterScene(AVGSystem& avg, const CommandContext& c);
void cmdReloadScene(AVGSystem& avg, const CommandContext& c);
void cmdFaceLeftAfterScene(AVGSystem& avg, const CommandContext& c);
void cmdFaceRightAfterScene(AVGSystem& avg, const CommandContext& c);
void cmdMarkNewGameMenu(AVGSystem& avg, const CommandContext& c);
void cmdMenuWithChapters(AVGSystem& avg, const CommandContext& c);
void cmdMenuWithSponsor(AVGSystem& avg, const CommandContext& c);
void cmdSaveWithScreenshot(AVGSystem& avg, const CommandContext& c);
// Throws std::invalid_argument for anything but a whole number from 0 to 1000, before the save is
// changed.
void cmdSetChapter(AVGSystem& avg, const CommandContext& c);
void cmdSaveCloudAndLocal(AVGSystem& avg, const CommandContext& c);
void cmdStopTime(AVGSystem& avg, const CommandContext& c);
void cmdStartTime(AVGSystem& avg, const CommandContext& c);
void cmdShowAd(AVGSystem& avg, const CommandContext& c);
void cmdFadeToBlack(AVGSystem& avg, const CommandContext& c);
void cmdFadeToClear(AVGSystem& avg, const CommandContext& c);

// The one remembered background load of "［預讀場景［".
struct ScenePreload {
    // Drops the load and its name together.
    static void forget();
    // Refers to the live name, which the next preload or forget changes; copy it to keep it.
    static const std::string& name();
};

}  // namespace game::story
