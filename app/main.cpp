// tavi: the game's entry point.

#include <cstdio>

int main() {
    std::puts("tavi");
    return 0;
}
