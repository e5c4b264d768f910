#include "U_ApuracaoComum.h"

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace ApuracaoComum {

void CopiarColunas(TClasseNegocio& Objeto, TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        if (Objeto.AtributoExiste(f->FieldName()))
            Objeto.SetarValorAtributo(f->FieldName(), f->Value());
    }
}

void InclusaoIntegracaoNaoImplementada(const char* Classe) {
    throw EVorstalError(QStringLiteral("Método %1.MontarSQLInclusaoIntegracao, não implementado.")
                            .arg(QString::fromLatin1(Classe)));
}

}  // namespace ApuracaoComum
