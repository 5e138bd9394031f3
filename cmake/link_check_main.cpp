// The program of a link check (cmake/HuevilleLayers.cmake): it is linked, never run.
int main() {
  return 0;
}
