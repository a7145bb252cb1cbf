import type { ComponentType } from 'react';
import { AboutDialog, type AboutDialogProps } from '../../updates/AboutDialog';
import { UpdateDialog } from '../../updates/UpdateDialog';
import { Spotlight } from '../../pages/Spotlight';

// Parts of the frame that belong to other areas of the front end: the search palette in the
// header, the About dialog beside the layout and the update dialog at the root. Each area sets
// its component here when it lands; until then the frame leaves that place empty.

export const frameParts: {
  Spotlight: ComponentType | null;
  AboutDialog: ComponentType<AboutDialogProps> | null;
  UpdateDialog: ComponentType | null;
} = {
  Spotlight,
  AboutDialog,
  UpdateDialog,
};
