/*
 * Adds the header's taxpayer check after the base validation, whose false result ends the check
 * early.
 */
#include "U_LayOutIntegracaoFiscal.h"

#include "U_ClientDataSet.h"
#include "U_VorstalException.h"

TLayOutIntegracaoFiscal::TLayOutIntegracaoFiscal(QObject* parent) : TLayoutBase(parent) {}

bool TLayOutIntegracaoFiscal::ValidarRegistro(TClientDataSet* DataSet) {
    if (!TLayoutBase::ValidarRegistro(DataSet))
        return false;
    // Without a header taxpayer or a dataset there is nothing to compare. Blanks around either
    // code do not count.
    if (FContribuinteArquivo.isEmpty() || DataSet == nullptr)
        return true;
    const TField* f = DataSet->FindField(QStringLiteral("COD_FCONTRIBUINTE"));
    if (f != nullptr && f->AsString().trimmed() != FContribuinteArquivo.trimmed())
        throw EVorstalErrorIntegration(MensagemOutroContribuinte());
    return true;
}
