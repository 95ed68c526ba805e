// Compiled, not run: the literal below must fail to build with UNMAPPABLE defined.
#include "commandlab/cells/Cp866.h"

using namespace commandlab;

#ifdef UNMAPPABLE
constexpr auto kText = "Цена €"_cp866;
#else
constexpr auto kText = "Цена Ж"_cp866;
#endif

static_assert(kText.size() == 6);
