#!/usr/bin/python3
# The touch controller's setting as an Ansible module: it only runs `tactoractl apply --json`, which
# works out what differs, changes nothing when nothing does, and reads the setting back.
# Use with ANSIBLE_LIBRARY pointing at this folder, or place it in a collection's plugins/modules.

DOCUMENTATION = r"""
module: tactora_settings
short_description: Bring a touch controller to a desired setting with tactoractl apply
description:
  - Runs C(tactoractl apply --json) with the settings wanted; C(--check) in check mode, C(--diff) in
    diff mode. Nothing is written to the controller when it already holds them.
options:
  settings:
    description: The settings document's keys wanted (touch_mode, right_click_code, swap_xy, x, y).
    type: dict
  src:
    description: A settings file on the managed machine, whole or in part, instead of I(settings).
    type: path
  serial:
    description: The controller's serial number; needed when several controllers are attached.
    type: str
  tactoractl:
    description: The tactoractl to run; by default the one on PATH.
    type: str
    default: tactoractl
  extra_args:
    description: Global options for tactoractl placed before apply, such as --demo-state FILE.
    type: list
    elements: str
    default: []
"""

RETURN = r"""
changed: {description: The controller was changed (in check mode, would be), type: bool}
diff: {description: Each field that differs, with its old and new value, type: dict}
serial: {description: The controller's serial number, type: str}
node: {description: The controller's hidraw node, type: str}
"""

import json

from ansible.module_utils.basic import AnsibleModule


def main():
    module = AnsibleModule(
        argument_spec=dict(
            settings=dict(type="dict"),
            src=dict(type="path"),
            serial=dict(type="str"),
            tactoractl=dict(type="str", default="tactoractl"),
            extra_args=dict(type="list", elements="str", default=[]),
        ),
        mutually_exclusive=[("settings", "src")],
        required_one_of=[("settings", "src")],
        supports_check_mode=True,
    )
    params = module.params
    program = params["tactoractl"]
    if "/" not in program:
        program = module.get_bin_path(program, required=True)
    command = [program] + params["extra_args"]
    if params["serial"]:
        command += ["--serial", params["serial"]]
    command += ["apply", "--json"]
    if module.check_mode:
        command.append("--check")
    if module._diff:
        command.append("--diff")
    command.append(params["src"] or "-")
    data = None if params["src"] else json.dumps(params["settings"])

    status, out, err = module.run_command(command, data=data, binary_data=True)
    try:
        result = json.loads(out)
    except ValueError:
        module.fail_json(msg=(err or out).strip() or "tactoractl printed nothing", rc=status, cmd=command)
    # With --check, 2 says the controller would change: not a failure.
    if status not in (0, 2) or "error" in result:
        module.fail_json(msg=result.get("error", err.strip()), rc=status, cmd=command,
                         serial=result.get("serial"), node=result.get("node"))
    fields = result["diff"]
    module.exit_json(
        changed=result["changed"],
        serial=result["serial"],
        node=result["node"],
        tactora_diff=fields,
        diff={"before": {k: v["old"] for k, v in fields.items()},
              "after": {k: v["new"] for k, v in fields.items()}},
    )


if __name__ == "__main__":
    main()
