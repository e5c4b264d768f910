#include "U_JanelasLivros.h"

#include "U_CadFiscalSaldoAbertura.h"
#include "U_ProcEscritaFiscal.h"
#include "U_RegistroJanelas.h"
#include "U_ViewApuracaoICMS.h"
#include "U_ViewApuracaoIPI.h"
#include "U_ViewLivroEntradaSaida.h"

namespace {

template <class T>
void Registrar(const char* Nome) {
    RegistroJanelas::Registrar(QString::fromLatin1(Nome),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_ProcessamentoPadrao::Criar<T>(Owner);
                               });
}

}  // namespace

void RegistrarJanelasLivros() {
    Registrar<TF_ProcEscritaFiscal>("TF_ProcEscritaFiscal");
    Registrar<TF_ViewApuracaoICMS>("TF_ViewApuracaoICMS");
    Registrar<TF_ViewApuracaoIPI>("TF_ViewApuracaoIPI");
    Registrar<TF_ViewLivroEntradaSaida>("TF_ViewLivroEntradaSaida");
    RegistroJanelas::Registrar(
        QStringLiteral("TF_CadFiscalSaldoAbertura"),
        [](QWidget* Owner, const QString&) -> QWidget* {
            return TF_CadastroPadrao::Criar<TF_CadFiscalSaldoAbertura>(Owner);
        });
}
