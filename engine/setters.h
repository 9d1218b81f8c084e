// Every setter of the consistency engine. A setter stores a new value in its
// field, lists the field as changed and applies the field's dependency rules,
// which change other fields only through their setters. A choice setter
// stores the value's low byte; a number setter stores the value big-endian in
// the width of its field; setters are not range-checked.
#pragma once

#include <cstdint>

#include "engine/change_context.h"
#include "settings/record.h"

namespace trovix {

// A setter of a choice or number field, as rules and tables refer to one.
using Setter = void (*)(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Page setup: page size, orientation, input slot, target paper size, full bleed.
// The page size name is a text (bounded copy into its 128 bytes). The two
// entries are what the page-setup merge calls for the orientation and the
// input slot.
void setPageSize(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCustomPageSizeWidth(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCustomPageSizeHeight(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPageSizeType(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPageSizeName(PdCoreData& record, const char* value, ChangeContext& context);
void setOrientation(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOrientationEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setInputSlot(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setInputSlotEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setTargetPaperSize(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setFullBleed(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Layout and binding: layout, duplex, binding, gutter, creep, N-up, rotation, booklet blanks, staple, punch, ring binding.
// Gutter and creep are signed numbers.
void setLayout(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setDuplex(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setBinding(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setGutter(PdCoreData& record, std::int32_t value, ChangeContext& context);
void setCreep(PdCoreData& record, std::int32_t value, ChangeContext& context);
void setNUpCount(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setRotate180(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setBookletBlankInsertion(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setStaple(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPunch(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setRingBinding(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Output and fold: output bin, output order, offset, pile, fold, stitch, trim, square fold, slit, crease.
// The slit margin is a signed number.
void setOutputBin(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setFaceUp(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setNTo1(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCollate(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setDivideOutput(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOffsetCopies(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOffsetPages(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPile(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setThirdPartyFinisherMode(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOffsetCopiesCount(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOffsetPagesCount(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setFold(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setFoldDirection(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setStitch(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setTrim(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setSquareFold(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setSlit(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setSlitMargin(PdCoreData& record, std::int32_t value, ChangeContext& context);
void setCrease(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCreaseSide(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCreasePosition1Value(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCreasePosition2Value(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCreasePosition3Value(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCreasePosition4Value(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Media and covers: media of the paper sources, header page, cover trays.
void setMediaTypeAuto(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightAuto(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray1(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray1(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray1(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray2(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray2(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray2(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray3(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray3(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray3(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray4(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray4(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray4(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray5(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray5(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray5(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray6(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray6(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray6(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray7(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray7(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray7(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray8(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray8(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray8(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray9(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray9(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray9(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray10(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray10(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray10(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeTray11(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightTray11(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedTray11(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaTypeRollFeeder(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaWeightRollFeeder(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setMediaPrepunchedRollFeeder(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setHeaderPage(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setFrontCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setBackCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPIFrontCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPIBackCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Perfect binding and chapters.
void setPerfectBindMode(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindTray(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindTrim(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindTrimSpine(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindDuplex(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindSlit(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPerfectBindCrease(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setChapterMode(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// --- Image and output: resolution, screening, smoothing, forms, image shift, numbering, copy protection, tandem, wait mode, output method.
// The page-specific forms are a pointer to the field's 1028 bytes, or null
// for an empty list.
void setResolution(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setScreenAngle(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setSmoothing(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setThinning(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setJobForm(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPrepend(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setAppend(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPageSpecificForms(PdCoreData& record, const unsigned char* value, ChangeContext& context);
void setImageShiftType(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setShiftFrontBack(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setPrintPosition(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setSetNumberingMode(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setCopyProtection(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setTandem(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setWaitMode(PdCoreData& record, std::uint32_t value, ChangeContext& context);
void setOutputMethod(PdCoreData& record, std::uint32_t value, ChangeContext& context);

}  // namespace trovix
