void h() {}
int z() { int a = 0; a |= h(); return (h()) << 2; }
