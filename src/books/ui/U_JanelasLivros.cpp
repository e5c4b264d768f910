#include "U_JanelasLivros.h"

#include "U_CadFiscalSaldoAbertura.h"
#include "U_ProcEscritaFiscal.h"
#include "U_RegistroJanelas.h"
#include "U_ViewApuracaoICMS.h"
#include "U_ViewApuracaoIPI.h"
#include "U_ViewLivroEntradaSaida.h"
#include "U_ViewRelAjustesFiscaisDiferencial.h"
#include "U_ViewResumoDIFAL.h"
#include "U_ViewResumosFiscais.h"

namespace {

template <class T>
void Registrar(const char* Nome) {
    RegistroJanelas::Registrar(QString::fromLatin1(Nome),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   return TF_ProcessamentoPadrao::Criar<T>(Owner);
                               });
}

// A plain window, freed when closed.
template <class T>
void RegistrarJanela(const char* Nome) {
    RegistroJanelas::Registrar(QString::fromLatin1(Nome),
                               [](QWidget* Owner, const QString&) -> QWidget* {
                                   auto* f = new T(Owner);
                                   f->setAttribute(Qt::WA_DeleteOnClose);
                                   return f;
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
    RegistrarJanela<TF_ViewResumosFiscais>("TF_ViewResumosFiscais");
    RegistrarJanela<TF_ViewResumoDIFAL>("TF_ViewResumoDIFAL");
    RegistrarJanela<TF_ViewAjustesFiscaisDiferencial>("TF_ViewAjustesFiscaisDiferencial");
}
