#include "U_ControleEscritaContribuicoes.h"

#include "U_ApuraEFDContribuicoes.h"
#include "U_ConexaoServidor.h"
#include "U_EscritaMensal.h"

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

void TControleEscritaContribuicoes::EfetuarAberturaEscrita() {
    EscritaMensal::ValidarMudanca(*this, QStringLiteral("R"));
    // Creating the apuration clears the period (or refuses, clearing nothing).
    {
        TApuraEFDContribuicoes limpeza(cod_fcontribuinte, dta_ini_escrita.ToQDate(),
                                       dta_fim_escrita.ToQDate(), FConexaoServidor);
    }
    TControleEscrita::EfetuarAberturaEscrita();
}

void TControleEscritaContribuicoes::EfetuarApuracaoEscrita() {
    AvisoApuracao.clear();
    EscritaMensal::ValidarMudanca(*this, QStringLiteral("X"));
    {
        TApuraEFDContribuicoes apuracao(cod_fcontribuinte, dta_ini_escrita.ToQDate(),
                                        dta_fim_escrita.ToQDate(), FConexaoServidor);
        apuracao.PontoProcessamento = PontoProcessamento;
        apuracao.PercProcessamento = PercProcessamento;
        apuracao.Processar();
        AvisoApuracao = apuracao.AvisoDeducao;
    }
    TControleEscrita::EfetuarApuracaoEscrita();
}
