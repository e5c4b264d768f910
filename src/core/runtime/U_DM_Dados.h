#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

class TArquivoIni;
class TConexaoServidor;
struct QMetaObject;

// The logged-in context every module works for; filled by the login window.
struct TRecDadosLogin {
    QString chave_licenca;  // the tenant's CNPJ: CNPJ_LICENCA of every business row
    QString cod_contribuinte;
    QString nom_contribuinte;
    QString cod_usuario;
    QString nome_usuario;
};

// Copy of the INI's PROXY section (the password already unscrambled).
struct TRecProxy {
    QString HOST;
    QString PORTA;
    QString USUARIO;
    QString SENHA;
};

// A component that points at the connection: lookup controls and file
// importers run their SQL through its ConexaoServidor.
class TZQConector : public QObject {
    Q_OBJECT
  public:
    explicit TZQConector(QObject* parent = nullptr) : QObject(parent) {}
    TConexaoServidor* ConexaoServidor() const { return conexao_; }
    void SetConexaoServidor(TConexaoServidor* c) { conexao_ = c; }

  private:
    TConexaoServidor* conexao_ = nullptr;
};

// A class of connection, created by its Q_INVOKABLE constructor (QObject* owner).
using TConexaoClass = const QMetaObject*;

// The process-wide data module: the INI object, the one database connection
// and the login record. Creating it reads the INI file and opens the
// connection; a failure is logged and leaves the process running without a
// connection, so the settings window can still be reached.
class TDM_Dados : public QObject {
    Q_OBJECT
  public:
    // Runs CarregarArquivoIni. A failure to read the INI file is logged
    // ("[TFDados] " + message) and kept in ErroCriacao for the program entry's
    // message box; ArquivoIni stays.
    explicit TDM_Dados(QObject* parent = nullptr);
    ~TDM_Dados() override;

    TArquivoIni* ArquivoIni() const { return arquivoIni_; }
    TConexaoClass ClassConexaoServidor() const { return classe_; }
    TConexaoServidor* ConexaoServidor() const { return conexao_; }
    TZQConector* ZQC_Dados() const { return zqcDados_; }
    bool ConexaoOk = false;
    bool RemontarMenu = false;
    TRecDadosLogin DadosLogin;
    TRecProxy DadosProxy;

    // Reads the INI file, chooses the connection class from TIPOCONECTOR
    // ("tcbdDOA" or empty: the direct path), creates and opens the connection.
    // Called at creation and by the settings window's connection test; each time
    // the INI object and the connection are replaced (the previous ones are
    // closed and kept until the module goes, since objects may still hold them).
    // Failures after reading the INI are logged and leave ConexaoOk false.
    void CarregarArquivoIni();
    // The version-check hook installed on the connection: it checks nothing.
    void OnValidaVersao(QObject* AObject);
    // The query listing the versions registered for a system, newest first.
    static QString SQLVersao(const QString& ADesSistema);

    // The failure of reading the INI at creation, if any.
    std::exception_ptr ErroCriacao() const { return erroCriacao_; }

  private:
    void RegistrarFalha(const QString& mensagem);

    TArquivoIni* arquivoIni_ = nullptr;
    TConexaoClass classe_ = nullptr;
    TConexaoServidor* conexao_ = nullptr;
    TZQConector* zqcDados_ = nullptr;
    std::vector<std::unique_ptr<TArquivoIni>> inisAnteriores_;
    std::vector<std::unique_ptr<TConexaoServidor>> conexoesAnteriores_;
    std::exception_ptr erroCriacao_;
};

// The data module of the process (created first by the program entry).
extern TDM_Dados* DM_Dados;
