#include "U_ControleEscritaContribuicoes.h"

#include "U_ApuraEFDContribuicoes.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_EscritaMensal.h"
#include "U_TrechoTransacao.h"
#include "U_VorstalException.h"

TControleEscritaContribuicoes::TControleEscritaContribuicoes(TConexaoServidor* ConexaoServidor,
                                                             QObject* parent)
    : TControleEscrita(ConexaoServidor, parent) {}

QString TControleEscritaContribuicoes::SQLListaCadastro() {
    return EscritaMensal::SQLGradeMeses(*this, *FConexaoServidor, EscritaMensal::fmeReducaoZ);
}

QString TControleEscritaContribuicoes::RetornarDescCampo(const QString& NomeCampo) {
    (void)NomeCampo;
    return QString();
}

void TControleEscritaContribuicoes::EmTransacaoUnica(const std::function<void()>& Passos) {
    const bool controla = FFlgControlaTransacao;
    TTrechoTransacao trecho(*FConexaoServidor, QStringLiteral("escrita_contribuicoes"));
    // The status change joins this transaction instead of committing on its own.
    FFlgControlaTransacao = false;
    try {
        Passos();
        FFlgControlaTransacao = controla;
        trecho.Confirmar();
    } catch (const std::exception& e) {
        FFlgControlaTransacao = controla;
        if (TConexaoServidor::ConexaoPerdida(e))
            throw EVorstalDBError(
                QStringLiteral("A apuração de PIS/COFINS de %1 não foi gravada: a conexão com o "
                               "servidor caiu durante o processamento. Nada do período foi "
                               "alterado; apure novamente.")
                    .arg(dta_ini_escrita.ToQDate().toString(QStringLiteral("MM/yyyy"))),
                MensagemExcecao(e));
        throw;
    }
}

void TControleEscritaContribuicoes::EfetuarAberturaEscrita() {
    EscritaMensal::ValidarMudanca(*this, QStringLiteral("R"));
    EmTransacaoUnica([this] {
        // Creating the apuration clears the period (or refuses, clearing nothing).
        {
            TApuraEFDContribuicoes limpeza(cod_fcontribuinte, dta_ini_escrita.ToQDate(),
                                           dta_fim_escrita.ToQDate(), FConexaoServidor);
        }
        TControleEscrita::EfetuarAberturaEscrita();
    });
}

void TControleEscritaContribuicoes::EfetuarApuracaoEscrita() {
    AvisoApuracao.clear();
    EscritaMensal::ValidarMudanca(*this, QStringLiteral("X"));
    QString aviso;
    EmTransacaoUnica([this, &aviso] {
        {
            TApuraEFDContribuicoes apuracao(cod_fcontribuinte, dta_ini_escrita.ToQDate(),
                                            dta_fim_escrita.ToQDate(), FConexaoServidor);
            apuracao.PontoProcessamento = PontoProcessamento;
            apuracao.PercProcessamento = PercProcessamento;
            apuracao.Processar();
            QStringList avisos = apuracao.AvisosCupons;
            if (!apuracao.AvisoDeducao.isEmpty())
                avisos.prepend(apuracao.AvisoDeducao);
            aviso = avisos.join(QStringLiteral("\n"));
        }
        TControleEscrita::EfetuarApuracaoEscrita();
    });
    AvisoApuracao = aviso;
}
