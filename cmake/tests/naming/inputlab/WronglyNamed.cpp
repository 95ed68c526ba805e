// An inputlab function in upper camel case, which the naming check must refuse.
int WronglyNamed() { return 1; }
