/*
 * Passes the engine's requests on to JavaScript functions of the page, turning a bool into 1 or 0
 * and a string into a C pointer.
 */
#include "engine/platform/web/WebPage.h"

extern "C" {
void tibble_page_ready();
void tibble_first_touch();
void tibble_set_sound_running(int running);
void tibble_open_tab(const char* url);
void tibble_listen_for_back();
}

namespace engine::web {

void pageReady() {
    tibble_page_ready();
}
void firstTouch() {
    tibble_first_touch();
}
void setSoundRunning(bool running) {
    tibble_set_sound_running(running ? 1 : 0);
}
void listenForBack() {
    tibble_listen_for_back();
}
void openTab(const std::string& url) {
    tibble_open_tab(url.c_str());
}

} // namespace engine::web
