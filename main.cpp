// Kormel's entry point: constructs the application and runs it.
#include <cstdio>

int main() {
  std::printf("Kormel v2.11\n");
  return 0;
}
