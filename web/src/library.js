// Script functions the game's module needs from the compiler's library. SDL's sound back-end
// calls two of them from its own inline scripts, which the linker cannot see: the game asks for
// quorvel_keep_sound_helpers once, and they come along with it.
mergeInto(LibraryManager.library, {
  quorvel_keep_sound_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  quorvel_keep_sound_helpers: function () {},
});
