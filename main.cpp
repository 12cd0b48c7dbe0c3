// Kormel's entry point: runs the application on the terminal.
#include "app/korm_app.hpp"
#include "tv/terminal_driver.hpp"

int main() {
  return korm::app::RunKormel({}, [](std::string& error) -> std::unique_ptr<tv::TDriver> {
    return tv::TTerminalDriver::Open(error);
  });
}
