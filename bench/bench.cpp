#include <cstdio>
int main() { std::puts("bench"); }
