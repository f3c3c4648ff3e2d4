// Defines one global int, zero-initialized because it has static storage.
int bp_app_placeholder;
