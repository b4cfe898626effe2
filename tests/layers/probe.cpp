// Built only by the layer tests, which expect this include to fail.
#include PROBE_HEADER
