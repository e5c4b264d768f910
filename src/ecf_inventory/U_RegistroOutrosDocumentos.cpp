/*
 * Supplies factories to the integration log's class registry and a header corrector to
 * TCorrigeNota, so that both can handle other documents. The corrector is built for a connection
 * and, for each note it is given, finds the document, loads its children, totals it and saves it.
 */
#include "U_RegistroOutrosDocumentos.h"

#include <memory>

#include "U_CorrigeCapa.h"
#include "U_DoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_RegistroClassesLog.h"

namespace {

// Rewrites an other document's header from its items: the document's own totalling, then its
// ordinary alteration with every check, in a transaction of its own.
class TCorretorDoctoEx : public TCorretorCabecalho {
  public:
    explicit TCorretorDoctoEx(TConexaoServidor* Conexao) : FConexao(Conexao) {}

    // Nota only identifies the document: its key parts are copied to a fresh object, and they must
    // all be set before Ler() uses them.
    void CorrigirCabecalho(const TCorrigeNota& Nota) override {
        auto docto = TClasseNegocio::Novo<TDoctoEx>(FConexao);
        docto->Setcnpj_licenca(Nota.cnpj_licenca());
        docto->cod_fcontribuinte = Nota.cod_fcontribuinte;
        docto->cod_festabelecimento = Nota.cod_festabelecimento;
        docto->cod_fparticipante = Nota.cod_fparticipante;
        docto->cod_fsistema = Nota.Sistema;
        docto->Setflg_docto_ex(Nota.FlgDocto);
        docto->cod_fdocto_ex = Nota.Nota;
        docto->chv_escrita = Nota.ChaveDocumento();
        docto->Ler();
        // The three child lists are read before the totalling, which would otherwise work on an
        // object whose lists had not been loaded.
        docto->ListaITEM()->LerFilhos();
        docto->ListaAjustesICMS()->LerFilhos();
        docto->ListaNotasCTe()->LerFilhos();
        docto->TotalizarItensServicos();
        docto->SetTipoOperacao(toAlteracao);
        docto->Alterar();
    }

  private:
    TConexaoServidor* FConexao;
};

}  // namespace

void RegistrarClassesOutrosDocumentos() {
    RegistroClassesLog::RegistrarClasse<TDoctoEx>(1001);
    // release() passes ownership of the new item to the base class pointer that the registry
    // expects.
    RegistroClassesLog::Registrar(1101, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        return TNegocioPtr<TClasseNegocio>(TDoctoExItem::Create(c, nullptr).release());
    });
    TCorrigeNota::RegistrarCorretor(
        1, [](TConexaoServidor* c) { return std::make_unique<TCorretorDoctoEx>(c); });
}
