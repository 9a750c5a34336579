// Placeholder so the library has a source until its first unit lands; delete it then.
namespace { [[maybe_unused]] int editors_zorla308_312_placeholder; }
