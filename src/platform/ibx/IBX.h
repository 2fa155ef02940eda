#pragma once
// The database components: connection, transactions, statements, queries.
#include "ibx/DB.h"
#include "ibx/IBDatabase.h"
#include "ibx/IBError.h"
#include "ibx/IBQuery.h"
#include "ibx/IBSQL.h"
#include "ibx/IBSettings.h"
#include "ibx/IBDataSet.h"
#include "ibx/DataSource.h"
