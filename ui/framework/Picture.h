#pragma once
// Picture files: loading a picture for an image control by the kind its file name's extension
// names, with the framework's errors; and turning decoded bitmaps into Qt images.

#include "BmpDecoder.h"

#include <QImage>
#include <QString>

#include <string>

// Loads the picture in the named file, read afresh at every call (no cache):
// 1. the kind by extension: the text after the last "." of the name (empty when the last "."
//    comes before the last "/", or there is none), compared without regard to case with "bmp",
//    "ico", "wmf" and "emf"; any other fails with EInvalidGraphicFormat
//    "拡張子 .<extension as written> の画像形式は処理できません" before any file is touched;
// 2. the open, under exactly the bytes passed (a relative name is relative to the current
//    directory; see InputFile for the code page 932 fallback), without waiting: anything that
//    is no regular file cannot be opened either: EFOpenError "ファイル <name> は開けません";
// 3. the read: contents that are no picture of the kind fail with EInvalidGraphic
//    ("ビットマップイメージが不正です", "アイコンイメージが不正です", "メタファイルが不正です"),
//    a file that ends too early or cannot be read with EReadError "ストリームからの読み込みエラー";
//    a file or a bitmap beyond BitmapLimits is refused with the contents error before it is read
//    or decoded.
// Metafiles are not drawn by this build: an existing one fails with the metafile contents error.
// The result is never null; the caller replaces its picture only when this returns.
QImage LoadPictureFile(const std::string& fileName);

// The decoded bitmap as a QImage in Format_ARGB32 (same pixels, same alpha).
QImage BitmapToImage(const DecodedBitmap& bitmap);

// Decodes a bitmap file held in a Qt resource (":/..."), for the pictures the program carries.
// Throws as LoadPictureFile does for a bitmap.
QImage LoadBitmapResource(const QString& path);
