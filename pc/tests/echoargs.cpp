// Prints its working folder and then each argument on a line of its own, and ends with
// the status given by an argument "status=N" (0 otherwise).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  char folder[4096];
  std::printf("cwd=%s\n", getcwd(folder, sizeof folder) ? folder : "?");
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::printf("arg=%s\n", argv[i]);
    if (std::strncmp(argv[i], "status=", 7) == 0) status = std::atoi(argv[i] + 7);
  }
  int c = std::getchar();
  std::printf("stdin=%s\n", c == EOF ? "empty" : "data");
  std::fflush(stdout);
  std::fprintf(stderr, "to stderr\n");
  return status;
}
