// K7 Retaguarda: program entry.
int main() { return 0; }
