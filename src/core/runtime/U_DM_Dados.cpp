#include "U_DM_Dados.h"

#include <QMetaObject>

#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_ConexaoServidorDBO.h"
#include "U_ConexaoServidorDBX.h"
#include "U_DialetoSQL.h"
#include "U_ErroServidor.h"
#include "U_Log.h"
#include "U_VorstalException.h"

TDM_Dados* DM_Dados = nullptr;

namespace {

// The connection class of a TIPOCONECTOR value; none for "tcbdODAC" and
// unknown values.
TConexaoClass ClassePorConector(const QString& conector) {
    if (conector.isEmpty() || conector == QLatin1String("tcbdDOA"))
        return &TConexaoServidorDBO::staticMetaObject;
    if (conector == QLatin1String("tcbdDBX"))
        return &TConexaoServidorDBX::staticMetaObject;
    return nullptr;
}

}  // namespace

TDM_Dados::TDM_Dados(QObject* parent) : QObject(parent), zqcDados_(new TZQConector(this)) {
    DM_Dados = this;
    try {
        CarregarArquivoIni();
    } catch (const std::exception& e) {
        ConexaoOk = false;
        erroCriacao_ = std::current_exception();
        try {
            RegistrarFalha(MensagemExcecao(e));
        } catch (...) {
            // The log itself failed: the kept exception still reaches the user.
        }
    }
}

TDM_Dados::~TDM_Dados() {
    std::unique_ptr<TArquivoIni> ini(arquivoIni_);
    arquivoIni_ = nullptr;
    ini.reset();
    std::unique_ptr<TConexaoServidor> conexao(conexao_);
    conexao_ = nullptr;
    zqcDados_->SetConexaoServidor(nullptr);
    conexao.reset();
    conexoesAnteriores_.clear();
    inisAnteriores_.clear();
    if (DM_Dados == this)
        DM_Dados = nullptr;
}

void TDM_Dados::RegistrarFalha(const QString& mensagem) {
    const QString linha = QStringLiteral("[TFDados] ") + mensagem;
    if (conexao_ != nullptr) {
        conexao_->GravarLog(tlErro, linha, true);
        return;
    }
    TLog log{QString(), QString()};
    log.Versao = Aplicacao::Versao();
    log.GravarLog(tlErro, linha, true, true);
}

void TDM_Dados::CarregarArquivoIni() {
    // 1. The INI object (a failure here reaches the caller).
    if (arquivoIni_ != nullptr)
        inisAnteriores_.emplace_back(arquivoIni_);
    arquivoIni_ = new TArquivoIni();
    arquivoIni_->SetCaminhoArquivo(Aplicacao::Pasta());
    arquivoIni_->SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    arquivoIni_->LerArquivoIni();

    // A replaced connection is closed, but objects created before may still
    // hold it: it is freed with the module.
    if (conexao_ != nullptr) {
        conexao_->FecharConexao();
        conexoesAnteriores_.emplace_back(conexao_);
        conexao_ = nullptr;
    }
    // Lookups never run on a replaced connection.
    zqcDados_->SetConexaoServidor(nullptr);
    ConexaoOk = false;
    try {
        // 2. The class, by the connector's name.
        const QString conector = arquivoIni_->ParamBD().TipoConector;
        classe_ = ClassePorConector(conector);
        if (classe_ == nullptr)
            throw EVorstalDBError(
                QStringLiteral("Não há conexão disponível para o tipo de conector \"%1\".")
                    .arg(conector));
        // 3. The connection reads the INI itself and configures its driver.
        QObject* objeto = classe_->newInstance(Q_ARG(QObject*, nullptr));
        conexao_ = qobject_cast<TConexaoServidor*>(objeto);
        if (conexao_ == nullptr) {
            delete objeto;
            throw EVorstalDBError(QStringLiteral("Não foi possível criar a conexão \"%1\".")
                                      .arg(QString::fromLatin1(classe_->className())));
        }
        // 7-8, as soon as the connection exists: a connection that fails to open
        // now is the one the main window's watchdog reopens later.
        zqcDados_->SetConexaoServidor(conexao_);
        conexao_->OnValidaVersao = [this](TConexaoServidor* s) { OnValidaVersao(s); };
        // 4. The module's BD section and logon type.
        conexao_->SetParamBD(arquivoIni_->ParamBD());
        conexao_->TipoLogonDataBase =
            TDialetoSQL::StrinToTipoLogonDataBase(arquivoIni_->ParamBD().TipoLogonDataBase);
        // 5-6. Open it; a missing server fails at once.
        conexao_->AbrirConexao();
        ConexaoOk = conexao_->Conectado();
        // 9.
        const TParamProxy proxy = arquivoIni_->ParamProxy();
        DadosProxy.HOST = proxy.Host;
        DadosProxy.PORTA = proxy.Porta;
        DadosProxy.USUARIO = proxy.Usuario;
        DadosProxy.SENHA = proxy.Senha;
    } catch (const std::exception& e) {
        ConexaoOk = false;
        RegistrarFalha(MensagemExcecao(e));
    }
}

void TDM_Dados::OnValidaVersao(QObject*) {}

QString TDM_Dados::SQLVersao(const QString& ADesSistema) {
    return QStringLiteral("SELECT FLG_SITUACAO, ") + QStringLiteral("       VERSAO_EXE ") +
           QStringLiteral("  FROM TAB_ATUALIZA_VERSAO ") +
           QStringLiteral(" WHERE UPPER(DES_SISTEMA) = ") +
           TDialetoSQL::TratarValorNulo(ADesSistema.toUpper(), true, false) +
           QStringLiteral(" ORDER BY DTA_VIGENCIA DESC ");
}
