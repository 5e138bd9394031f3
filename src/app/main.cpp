/*
 * Prints one fixed line to standard output and returns 0.
 */
#include <cstdio>

int main() {
  std::puts("Hueville");
  return 0;
}
