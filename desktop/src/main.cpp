#include "shell.h"

int main(int argc, char** argv) {
  return varnok::desktop::run(argc, argv);
}
