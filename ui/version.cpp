#include "version.h"

TAboutBox* AboutBox = nullptr;
