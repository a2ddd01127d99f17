#pragma once
// What the game asks of the platform beyond drawing and sound: the system
// language, web pages, quitting, the frame rate.

#include <functional>
#include <string>

namespace tavi::Application {

// Two-letter code of the system's preferred language ("en", "de", "cs", ...).
std::string systemLanguage();
// Overrides what systemLanguage() reports (headless runs and tests).
void setSystemLanguage(std::string code);

// Opens a web page in the system's browser; headless runs only log it.
void openUrl(const std::string& url);
// The last page asked for (tests read it).
const std::string& lastOpenedUrl();

// Asks the application to quit after this frame.
void quit();
bool quitRequested();

void setTargetFrameRate(int framesPerSecond);
int targetFrameRate();

// The window fills the screen (on a desktop). The app hands in how to
// switch its window; without a handler only the wish is kept (headless).
void setFullscreen(bool on);
bool fullscreen();
// Called with each change; it may also be told of changes made elsewhere
// (a key) through setFullscreen.
void setFullscreenHandler(std::function<void(bool)> handler);

// Headless runs never start a browser.
void setHeadless(bool headless);

} // namespace tavi::Application
