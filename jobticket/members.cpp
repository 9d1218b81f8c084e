/*
 * Builds a compile-time table of one PjlMemberSlot per feature in features.def order. Features
 * listed in kOwnMembers get their own function and kind; every other feature gets a lambda that
 * calls descriptorMemberLine, and its kind follows the field's kind. Static assertions pin the
 * count per kind and check that kOwnMembers is in record order. jobTicketMember indexes the table
 * by FeatureId, and appendFeatureMembers calls every non-null member in table order.
 */
#include "jobticket/members.h"

#include <string_view>

#include "jobticket/finishing_members.h"
#include "jobticket/generic_members.h"
#include "jobticket/image_members.h"
#include "jobticket/page_setup_members.h"
#include "jobticket/tray_cover_form_members.h"
#include "jobticket/secure_members.h"
#include "jobticket/sheet_members.h"
#include "settings/descriptors.h"

namespace trovix {
namespace {

// The line of a feature without a member of its own, from its descriptor and
// its field. Features of the other kinds have no such line.
template <typename Dt, typename Descriptor>
void descriptorMemberLine(std::string& ticket, const Descriptor& descriptor, const Dt& field,
                          std::uint32_t pass) {
  // Only the branch for the field's kind is instantiated, so each descriptor type needs to match
  // only its own overload. Fields of any other kind write nothing.
  if constexpr (Dt::kKind == FieldKind::Choice) {
    appendChoiceMemberLine(ticket, descriptor, field.value(), pass);
  } else if constexpr (Dt::kKind == FieldKind::Number) {
    appendNumberMemberLine(ticket, descriptor, field.value(), pass);
  } else if constexpr (Dt::kKind == FieldKind::Text) {
    // Text fields are passed as a view of their first length() characters.
    appendTextMemberLine(ticket, descriptor, std::string_view(field.data, field.length()), pass);
  }
}

// Any field kind other than choice, number or text maps to None.
constexpr PjlMemberKind descriptorMemberKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Choice:
      return PjlMemberKind::GenericChoice;
    case FieldKind::Number:
      return PjlMemberKind::Number;
    case FieldKind::Text:
      return PjlMemberKind::Text;
    default:
      return PjlMemberKind::None;
  }
}

// One hand-written member: the feature it serves, the kind reported for its slot, and the function
// called.
struct OwnMember {
  FeatureId id;
  PjlMemberKind kind;
  PjlGenerator member;
};

// Features served by a member of their own, in record order.
constexpr OwnMember kOwnMembers[] = {
    {FeatureId::Orientation, PjlMemberKind::Special, &pjlOrientation},
    {FeatureId::InputSlotPaperName, PjlMemberKind::Special, &pjlInputSlotPaperName},
    {FeatureId::Layout, PjlMemberKind::Special, &pjlLayout},
    {FeatureId::TargetPaperSize, PjlMemberKind::Special, &pjlTargetPaperSize},
    {FeatureId::Staple, PjlMemberKind::Special, &pjlStaple},
    {FeatureId::Punch, PjlMemberKind::Special, &pjlPunch},
    {FeatureId::FeedDir, PjlMemberKind::Special, &pjlFeedDir},
    {FeatureId::NumCopies, PjlMemberKind::Special, &pjlNumCopies},
    {FeatureId::DivideOutputPages, PjlMemberKind::Special, &pjlDivideOutputPages},
    {FeatureId::OffsetCopies, PjlMemberKind::Special, &pjlOffsetCopies},
    {FeatureId::Fold, PjlMemberKind::Special, &pjlFold},
    {FeatureId::Slit, PjlMemberKind::Special, &pjlSlit},
    {FeatureId::Crease, PjlMemberKind::Special, &pjlCrease},
    {FeatureId::MediaTypeAuto, PjlMemberKind::SlotMedia, &pjlMediaTypeAuto},
    {FeatureId::MediaWeightAuto, PjlMemberKind::SlotMedia, &pjlMediaWeightAuto},
    {FeatureId::MediaColorAuto, PjlMemberKind::SlotMedia, &pjlMediaColorAuto},
    {FeatureId::MediaPrepunchedAuto, PjlMemberKind::SlotMedia, &pjlMediaPrepunchedAuto},
    {FeatureId::HeaderPage, PjlMemberKind::Special, &pjlHeaderPage},
    {FeatureId::PIFrontSheets, PjlMemberKind::Special, &pjlPIFrontSheets},
    {FeatureId::FrontCoverTray, PjlMemberKind::Special, &pjlFrontCoverTray},
    {FeatureId::BackCoverTray, PjlMemberKind::Special, &pjlBackCoverTray},
    {FeatureId::PIBackSheets, PjlMemberKind::Special, &pjlPIBackSheets},
    {FeatureId::PerfectBindTray, PjlMemberKind::Special, &pjlPerfectBindTray},
    {FeatureId::PerfectBindPaperName, PjlMemberKind::Special, &pjlPerfectBindPaperName},
    {FeatureId::ChapterMode, PjlMemberKind::Special, &pjlChapterMode},
    {FeatureId::PageSpecificTrays, PjlMemberKind::Special, &pjlPageSpecificTrays},
    {FeatureId::TabImageShift, PjlMemberKind::Special, &pjlTabImageShift},
    {FeatureId::ToneCurve, PjlMemberKind::Special, &pjlToneCurve},
    {FeatureId::JobForm, PjlMemberKind::Special, &pjlJobForm},
    {FeatureId::PageSpecificForms, PjlMemberKind::Special, &pjlPageSpecificForms},
    {FeatureId::Prepend, PjlMemberKind::Special, &pjlPrepend},
    {FeatureId::Append, PjlMemberKind::Special, &pjlAppend},
    {FeatureId::ImageShiftType, PjlMemberKind::Special, &pjlImageShiftType},
    {FeatureId::DateStamp, PjlMemberKind::Special, &pjlDateStamp},
    {FeatureId::PageNumberingMode, PjlMemberKind::Special, &pjlPageNumberingMode},
    {FeatureId::SetNumberingMode, PjlMemberKind::Special, &pjlSetNumberingMode},
    {FeatureId::CopyProtection, PjlMemberKind::Special, &pjlCopyProtection},
    {FeatureId::BackPattern, PjlMemberKind::Special, &pjlBackPattern},
    {FeatureId::PatternIndex, PjlMemberKind::Special, &pjlPatternIndex},
    {FeatureId::SendEMail, PjlMemberKind::Special, &pjlSendEMail},
    {FeatureId::WaitMode, PjlMemberKind::Special, &pjlWaitMode},
    {FeatureId::OutputMethod, PjlMemberKind::Special, &pjlOutputMethod},
    {FeatureId::PdfPassword, PjlMemberKind::Special, &pjlPdfPassword},
    {FeatureId::UserAuthentication, PjlMemberKind::Special, &pjlUserAuthentication},
    {FeatureId::AccountTrackDepartmentName, PjlMemberKind::Special, &pjlAccountTrackDepartmentName},
    {FeatureId::AccountTrackPassword, PjlMemberKind::Special, &pjlAccountTrackPassword},
};

// A linear search run during constant evaluation. An entry in kOwnMembers wins over the field's
// kind. A None kind drops the lambda, which keeps the member null exactly for None slots.
constexpr PjlMemberSlot slotFor(FeatureId id, FieldKind kind, PjlGenerator descriptorMember) {
  for (const OwnMember& own : kOwnMembers)
    if (own.id == id) return {own.kind, own.member};
  const PjlMemberKind k = descriptorMemberKind(kind);
  return {k, k == PjlMemberKind::None ? nullptr : descriptorMember};
}

// The X-macro expands once per feature. The slots therefore sit in features.def order, and
// jobTicketMember relies on that order matching the FeatureId values. Unary plus turns each
// captureless lambda into a plain function pointer; the lambda ignores the copies flag.
constexpr PjlMemberSlot kMembers[kFeatureCount] = {
#define TROVIX_FEATURE(Name, ...)                                                             \
  slotFor(                                                                                    \
      FeatureId::Name, Dt##Name::kKind,                                                       \
      +[](std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) { \
        descriptorMemberLine(ticket, Name##Descriptor, record.Name, pass);                    \
      }),
#include "settings/features.def"
#undef TROVIX_FEATURE
};

constexpr std::size_t countOf(PjlMemberKind kind) {
  std::size_t n = 0;
  for (const PjlMemberSlot& slot : kMembers) n += slot.kind == kind ? 1 : 0;
  return n;
}
// The six counts add up to 244, one for each slot. Adding a feature, or moving one into or out of
// kOwnMembers, requires these numbers to change.
static_assert(countOf(PjlMemberKind::GenericChoice) == 133);
static_assert(countOf(PjlMemberKind::SlotMedia) == 4);
static_assert(countOf(PjlMemberKind::Number) == 48);
static_assert(countOf(PjlMemberKind::Text) == 12);
static_assert(countOf(PjlMemberKind::Special) == 42);
static_assert(countOf(PjlMemberKind::None) == 5);

// Ids must strictly increase. This also rules out a duplicate entry, which slotFor would shadow
// because it returns the first match.
constexpr bool ownMembersInRecordOrder() {
  for (std::size_t i = 1; i < std::size(kOwnMembers); ++i)
    if (kOwnMembers[i - 1].id >= kOwnMembers[i].id) return false;
  return true;
}
static_assert(ownMembersInRecordOrder());

// A static slot, so jobTicketMember can return a reference for an id past the table.
constexpr PjlMemberSlot kNoMember = {PjlMemberKind::None, nullptr};

}  // namespace

const PjlMemberSlot& jobTicketMember(FeatureId id) {
  const auto index = static_cast<std::size_t>(id);
  // Any id at or past kFeatureCount gets kNoMember.
  return index < kFeatureCount ? kMembers[index] : kNoMember;
}

void appendFeatureMembers(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag) {
  // Skips None slots, whose member is null.
  for (const PjlMemberSlot& slot : kMembers)
    if (slot.member != nullptr) slot.member(ticket, record, pass, copiesFlag);
}

}  // namespace trovix
