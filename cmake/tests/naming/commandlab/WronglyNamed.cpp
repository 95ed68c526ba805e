// A commandlab function in lower camel case, which the naming check must refuse.
int wronglyNamed() { return 1; }
