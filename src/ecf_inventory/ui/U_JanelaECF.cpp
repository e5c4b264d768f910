/*
 * Small helpers for windows: lenient reading of numbers and fields, and the choice of which
 * dataset columns are shown.
 */
#include "U_JanelaECF.h"

#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace JanelaECF {

// Text that is not wholly a number, such as "12a", gives 0, just like a typed 0.
qint64 NumeroDoTexto(const QString& Texto) {
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString TextoCampo(const TClientDataSet* DataSet, const char* Campo) {
    const TField* f = DataSet != nullptr ? DataSet->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f != nullptr && !f->IsNull() ? f->AsString() : QString();
}

void Colunas(TClientDataSet* DataSet, const QList<std::pair<const char*, const char*>>& Colunas,
             bool MostrarStatus) {
    if (DataSet == nullptr)
        return;
    const QLatin1String imagemStatus("FLG_IMG_STATUS_MANUTENCAO");
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        const QString nome = f->FieldName().toUpper();
        // Fields start hidden unless listed below. Only the field's name is upper-cased, so the
        // list must use upper-case names.
        bool visivel = nome == imagemStatus && MostrarStatus;
        for (const auto& [coluna, legenda] : Colunas)
            if (nome == QLatin1String(coluna)) {
                f->SetDisplayLabel(QString::fromUtf8(legenda));
                visivel = true;
            }
        f->SetVisible(visivel);
    }
}

}  // namespace JanelaECF
