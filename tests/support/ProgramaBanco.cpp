#include "ProgramaBanco.h"

#include <QFile>

#include "TesteBanco.h"
#include "U_Aplicacao.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Log.h"
#include "U_Win1252.h"

TPastaAplicacaoTeste::TPastaAplicacaoTeste()
    : app_("LEDRAVON_APP_DIR", pasta_.Caminho().toLocal8Bit()) {}

QStringList TPastaAplicacaoTeste::LinhasLog() const {
    return LinhasLog(Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
}

QStringList TPastaAplicacaoTeste::LinhasLog(const QString& Arquivo) const {
    QFile f(TLog::PastaDoDia() + Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Win1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

namespace ProgramaBanco {

void ApontarParaBancoTeste(TParamBD& p) {
    p.TipoConector = QStringLiteral("tcbdDOA");
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.IPBanco = TesteBanco::PastaSocket();
    p.NomeBanco = TesteBanco::NomeBanco();
    p.Usuario = TesteBanco::Usuario();
    p.Porta.clear();
}

void GravarIni(const QString& pasta, const QString& nome,
               const std::function<void(TArquivoIni&)>& ajuste) {
    TArquivoIni ini;
    ini.SetCaminhoArquivo(pasta);
    ini.SetNomeArquivo(nome);
    ini.LerArquivoIni();
    TParamBD p = ini.ParamBD();
    ApontarParaBancoTeste(p);
    ini.SetParamBD(p);
    if (ajuste)
        ajuste(ini);
    ini.GravarArquivoIni();
}

void GravarIniAplicacao(const std::function<void(TArquivoIni&)>& ajuste) {
    GravarIni(Aplicacao::Pasta(), Aplicacao::NomeBase() + QStringLiteral(".ini"), ajuste);
}

void SemLimiteLista(TArquivoIni& ini) {
    TParamOpcoes o = ini.ParamOpcoes();
    o.NumMaximoRegCad = QStringLiteral("0");
    ini.SetParamOpcoes(o);
}

}  // namespace ProgramaBanco

TProgramaBanco::TProgramaBanco(const std::function<void(TArquivoIni&)>& ajuste) {
    ProgramaBanco::GravarIniAplicacao(ajuste);
}

TProgramaBanco::~TProgramaBanco() {
    FecharDataModule();
}

void TProgramaBanco::FecharDataModule() {
    if (abriu_)
        delete DM_Dados;
    abriu_ = false;
}

bool TProgramaBanco::AbrirDataModule(const QString& esquema) {
    new TDM_Dados();
    abriu_ = true;
    if (!DM_Dados->ConexaoOk)
        return false;
    if (!esquema.isEmpty()) {
        TConexaoServidor* c = DM_Dados->ConexaoServidor();
        c->SetEsquemaPrioritario(esquema);
        c->FecharConexao();
        c->AbrirConexao();
    }
    return true;
}

void TProgramaBanco::Logar(const QString& licenca, const QString& contribuinte,
                           const QString& usuario) {
    DM_Dados->DadosLogin.chave_licenca = licenca;
    DM_Dados->DadosLogin.cod_contribuinte = contribuinte;
    DM_Dados->DadosLogin.cod_usuario = usuario;
}
