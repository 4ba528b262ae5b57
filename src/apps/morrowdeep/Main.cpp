// The game: wiring only.
#include <cstdio>

int main() {
    std::puts("Morrowdeep");
    return 0;
}
