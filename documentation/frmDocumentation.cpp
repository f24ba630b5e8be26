#include "documentation/frmDocumentation.h"

frmDocumentation::frmDocumentation() = default;
