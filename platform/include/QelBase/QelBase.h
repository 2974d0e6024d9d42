#ifndef QELBASE_QELBASE_H
#define QELBASE_QELBASE_H

#include <QelBase/QelExport.h>
#include <QelBase/QelAttribute.h>
#include <QelBase/QelSelect.h>
#include <QelBase/QelEnumeration.h>
#include <QelBase/QelEntity.h>
#include <QelBase/QelRuntime.h>
#include <QelBase/QelObjectAdmin.h>

#endif
