#include "state/preferencias.h"

struct tPreferencias tPreferencias;
