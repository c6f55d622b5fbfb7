// Keeping a picture on the device, for the game's share button (through its host) and the
// gallery's Save alike: the browser's share sheet with the file where it takes files, else a
// download. Resolves to "shared", "cancelled" (the share sheet closed by hand) or "downloaded";
// a share that failed for any other reason (no user activation left, a target that failed)
// downloads after all.
'use strict';

window.sparkleKeep = async function (bytes, name) {
  const file = new File([bytes], name, { type: 'image/png' });
  if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
    try {
      await navigator.share({ files: [file], title: 'Sparkle Home' });
      return 'shared';
    } catch (e) {
      if (e && e.name === 'AbortError') return 'cancelled';
    }
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(file);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  return 'downloaded';
};
