// Dataset operations of FuncoesBasicas.
#include "U_ClientDataSet.h"
#include "U_FuncoesBasicas.h"

// Only an empty text for a float or currency field becomes "0"; with a null Campo or a field of
// another kind the text comes back as it is, even when empty.
QString FuncoesBasicas::StringToValor(const QString& Valor, const TField* Campo) {
    if (Valor.isEmpty() && Campo && Campo->IsFloat())
        return QStringLiteral("0");
    return Valor;
}

void FuncoesBasicas::CriaDataSet(TClientDataSet* ADataSet, const TArrayFields& ArrayFields) {
    if (!ADataSet)
        return;
    if (ADataSet->Active()) {
        ADataSet->EmptyDataSet();
        ADataSet->Close();
    }
    if (ADataSet->FieldCount() > 0)
        ADataSet->ClearFields();
    // Without this the new columns would join the definitions left from the previous structure.
    ADataSet->FieldDefs().Clear();
    for (const TFieldRec& campo : ArrayFields) {
        TFieldDef def;
        def.Name = campo.FieldName;
        def.DataType = campo.DataType;
        // Large integers are not in this test: an ftLargeint column keeps the size it was given,
        // while these three kinds get 0.
        const bool inteiro =
            campo.DataType == ftSmallint || campo.DataType == ftInteger || campo.DataType == ftWord;
        def.Size = inteiro ? 0 : campo.Size;
        def.Precision = campo.Precision;
        ADataSet->FieldDefs().Add(def);
    }
    ADataSet->CreateDataSet();
}

void FuncoesBasicas::FormatarCamposFloat(TClientDataSet* DataSet) {
    if (!DataSet)
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* campo = DataSet->Fields(i);
        if (campo->IsFloat()) {
            // Currency fields get both formats too, since IsFloat covers them.
            campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
            campo->SetEditFormat(QStringLiteral("0.00"));
        }
    }
}
