#pragma once
// The few things the backend asks of the page it runs in (web.js, linked as a JavaScript library).

#include <string>

namespace engine::web {

// The game has started: the page takes away its loading text.
void pageReady();
// A touch or click reached the game: the first one starts the sound and asks for landscape full
// screen (browsers allow both only in answer to the player).
void firstTouch();
// Sound plays while the page is shown and stops while it is hidden.
void setSoundRunning(bool running);
// The browser's back and the back keys go to the game first (tibble_back), so that they close its
// top popup before they leave the page.
void listenForBack();
// Opens a web page in a new tab.
void openTab(const std::string& url);

} // namespace engine::web
