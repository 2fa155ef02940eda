namespace {
class TGrade {};
}  // namespace
