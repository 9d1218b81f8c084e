// The target paper size a setter prints on when the function it switches on
// refuses the paper and neither the feed direction nor the binding helps.
#pragma once

#include <cstdint>

#include "engine/change_context.h"
#include "engine/paper_rules.h"

namespace trovix {

// The DtTargetPaperSize choice for the refusing kind: 0 when the page size
// itself can be made acceptable; else the first candidate that passes, in
// mode 1 among A4, A3, Letter and Tabloid, in mode 2 among the wide sizes;
// when none passes, the first candidate (mode 1) or the preferred wide size
// (mode 2). Changes nothing.
std::uint32_t chooseTargetPaperSize(const PdCoreData& record, const ChangeContext& context,
                                    std::uint32_t mode, PaperRuleKind kind);

// Mode 2 of the choice: 0, else the first of `preferred`, c1 to c4 and the
// other wide sizes that passes, else `preferred`.
std::uint32_t chooseWideTargetPaperSize(const PdCoreData& record, const ChangeContext& context,
                                        PaperRuleKind kind, std::uint32_t preferred,
                                        std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                        std::uint32_t c4);

}  // namespace trovix
