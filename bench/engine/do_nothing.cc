// The baseline: a program that only starts and ends.
int main() { return 0; }
