#pragma once
// The company group of a new document: the user's own group; for a user
// without one, the group of the station's branch (FILIAIS.EMPRESA), and 1 when
// that branch has none.
int EmpresaNovoDocumento();
