// A level's own helper.
struct Helper {};
